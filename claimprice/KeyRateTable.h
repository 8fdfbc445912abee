#pragma once
// The Bank of Russia's key rate by the day each rate took effect, as the
// program knows it, and the day up to which it is known. A day after that has
// no rate here: the person gives one (RateSchedule), the program never
// carries the last rate on by itself.

#include <QDate>

#include <cstdint>
#include <span>

struct TKeyRateRow {
    int Year, Month, Day;   // the day the rate took effect (not the board's decision day)
    std::int32_t Hundredths; // % × 100: 1600 is 16,00 %
    const char *Note;        // how this row's day is known, where it is not the usual next working day
    QDate From() const { return QDate(Year, Month, Day); }
};

std::span<const TKeyRateRow> KeyRateRows();
// The last day on which the table's last rate is known to have been in force.
QDate KeyRateKnownTo();
// Where the whole table comes from, for every output that used it (UTF-8).
const char *KeyRateSource();

// From this day ст. 395 ГК РФ charges the key rate (315-ФЗ of 03.07.2016);
// before it the rate was another one the program does not have.
QDate InterestAtKeyRateFrom();
