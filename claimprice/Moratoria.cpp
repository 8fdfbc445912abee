#include "claimprice/Moratoria.h"

#include <array>

namespace {

// An obligation is covered when it arose before From; the program takes the day
// a sum fell due as the day it arose.
const std::array<TMoratorium, 2> &Table()
{
    static const std::array<TMoratorium, 2> table{{
        {TMoratoriumKind::Of2022, QDate(2022, 4, 1), QDate(2022, 10, 1),
         "мораторий на банкротство, постановление Правительства РФ от 28.03.2022 № 497"},
        {TMoratoriumKind::Of2020, QDate(2020, 4, 6), QDate(2021, 1, 7),
         "мораторий на банкротство, постановления Правительства РФ от 03.04.2020 № 428 и № 1587"},
    }};
    return table;
}

} // namespace

std::span<const TMoratorium> Moratoria()
{
    return Table();
}

const TMoratorium &MoratoriumOf(TMoratoriumKind kind)
{
    return Table()[kind == TMoratoriumKind::Of2022 ? 0 : 1];
}
