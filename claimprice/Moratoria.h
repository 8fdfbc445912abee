#pragma once
// The bankruptcy moratoria during which no interest under ст. 395 ГК РФ and no
// penalty accrues on an obligation that arose before the moratorium began
// (Plenum of the Supreme Court No. 44 of 24.12.2020, item 7).

#include <QDate>

#include <span>

enum class TMoratoriumKind {
    Of2022, // decree 497 of 28.03.2022: every debtor but those who opted out
    Of2020, // decree 428 of 03.04.2020 and 1587: listed debtors only
};

struct TMoratorium {
    TMoratoriumKind Kind;
    QDate From, To;        // both inclusive
    const char *Provision; // UTF-8
};

std::span<const TMoratorium> Moratoria();
const TMoratorium &MoratoriumOf(TMoratoriumKind kind);
