/*
 * Holds the key rate as a fixed list of change days, together with the day up to which that list
 * can be relied on. TRateSchedule looks the rows up by day and joins them with the rates a person
 * gives. The rows, the end day and the source text describe one state of knowledge, so extending
 * the table means changing all three together.
 */
#include "claimprice/KeyRateTable.h"

namespace {

// Tuesdays and Wednesdays the board named as the first day, and the rates of
// unscheduled meetings; every other row is the working day after a Friday's decision.
constexpr const char *Usual = "";
constexpr const char *Tuesday = "вторник: первый день, названный Советом директоров";
constexpr const char *Wednesday = "среда: первый день после праздников, названный Советом директоров";
constexpr const char *Unscheduled = "внеочередное заседание Совета директоров";

// Rows must stay in ascending order of day, because RateSchedule.cpp searches them with
// upper_bound, and there must be at least one, because it takes front() as the table's start. Each
// rate lasts until the next row's day: 850 from 20.12.2021 means 8.50 % through 13.02.2022.
constexpr TKeyRateRow Rows[] = {
    {2015, 8, 3, 1100, Usual},
    {2016, 6, 14, 1050, Tuesday},
    {2016, 9, 19, 1000, Usual},
    {2017, 3, 27, 975, Usual},
    {2017, 5, 2, 925, Tuesday},
    {2017, 6, 19, 900, Usual},
    {2017, 9, 18, 850, Usual},
    {2017, 10, 30, 825, Usual},
    {2017, 12, 18, 775, Usual},
    {2018, 2, 12, 750, Usual},
    {2018, 3, 26, 725, Usual},
    {2018, 9, 17, 750, Usual},
    {2018, 12, 17, 775, Usual},
    {2019, 6, 17, 750, Usual},
    {2019, 7, 29, 725, Usual},
    {2019, 9, 9, 700, Usual},
    {2019, 10, 28, 650, Usual},
    {2019, 12, 16, 625, Usual},
    {2020, 2, 10, 600, Usual},
    {2020, 4, 27, 550, Usual},
    {2020, 6, 22, 450, Usual},
    {2020, 7, 27, 425, Usual},
    {2021, 3, 22, 450, Usual},
    {2021, 4, 26, 500, Usual},
    {2021, 6, 15, 550, Tuesday},
    {2021, 7, 26, 650, Usual},
    {2021, 9, 13, 675, Usual},
    {2021, 10, 25, 750, Usual},
    {2021, 12, 20, 850, Usual},
    {2022, 2, 14, 950, Usual},
    {2022, 2, 28, 2000, Unscheduled},
    {2022, 4, 11, 1700, Usual},
    {2022, 5, 4, 1400, Wednesday},
    {2022, 5, 27, 1100, Unscheduled},
    {2022, 6, 14, 950, Tuesday},
    {2022, 7, 25, 800, Usual},
    {2022, 9, 19, 750, Usual},
    {2023, 7, 24, 850, Usual},
    {2023, 8, 15, 1200, Unscheduled},
    {2023, 9, 18, 1300, Usual},
    {2023, 10, 30, 1500, Usual},
    {2023, 12, 18, 1600, Usual},
    {2024, 7, 29, 1800, Usual},
    {2024, 9, 16, 1900, Usual},
    {2024, 10, 28, 2100, Usual},
    {2025, 6, 9, 2000, Usual},
    {2025, 7, 28, 1800, Usual},
    {2025, 9, 15, 1700, Usual},
    {2025, 10, 27, 1650, Usual},
    {2025, 12, 22, 1600, Usual},
    {2026, 2, 16, 1550, Usual},
    {2026, 3, 23, 1500, Usual},
    {2026, 4, 27, 1450, Usual},
    {2026, 6, 22, 1425, Usual},
    {2026, 7, 27, 1400, Usual},
    // 14,00 % kept at the meetings of 11.09.2026 and 23.10.2026: still in force on 31.10.2026.
};

} // namespace

std::span<const TKeyRateRow> KeyRateRows()
{
    return Rows;
}

// Must not fall before the last row's day. TRateSchedule starts the person's own days on the day
// after it, here 01.11.2026.
QDate KeyRateKnownTo()
{
    return QDate(2026, 10, 31);
}

const char *KeyRateSource()
{
    return "ключевая ставка Банка России по дням её вступления в силу: таблицы cbr.ru (KeyRate), "
           "сверенные по четырём независимым публикациям и сообщениям о решениях; известна по 31.10.2026";
}

QDate InterestAtKeyRateFrom()
{
    // This day lies inside the row of 14.06.2016, so the first interest span starts on 01.08.2016
    // at that row's 10.50 %.
    return QDate(2016, 8, 1);
}
