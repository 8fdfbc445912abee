#pragma once
// The courts a person keeps for the next claim, in a section of their own of
// the settings file: one key per court, its name and then the requisites in
// the payment QR text's own key names («Арбитражный суд города Москвы|Name=…
// |PersonalAcc=…»). An entry that cannot be read back whole, or whose
// requisites no longer pass their checks, is skipped and named in one message;
// it stays in the file as it was.

#include "payments/Requisites.h"

#include <QString>
#include <QStringList>

#include <vector>

struct TSavedCourt {
    QString Title; // as the person named it
    TRequisites Payee;
};

struct TSavedCourts {
    std::vector<TSavedCourt> Courts; // in the order they were saved
    QString Damaged;                 // one message for every entry skipped; empty when none
};

namespace SavedCourts {

// Throws EFOpenError when the settings file exists but cannot be read.
TSavedCourts Read();
// A court of the same title is replaced, a new one added after the others.
// Throws as TMemIniFile's load and UpdateFile do.
void Save(const TSavedCourt &court);

// One entry's value and back; Parse gives an empty title for a damaged one.
QString Compose(const TSavedCourt &court);
TSavedCourt Parse(const QString &value);

} // namespace SavedCourts
