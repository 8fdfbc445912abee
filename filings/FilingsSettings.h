#pragma once
// What the filings window remembers between runs, in a section of its own of
// the settings file: the court, the payer, the window's size, and the sheet's
// court name, parties and case number. Each change
// is written when it happens, through a store opened for that write, so that
// every other section and key stays as the file has it then. A value that
// cannot be read back gives the default.

#include "fees/DutyEdition.h"

#include <QSize>

struct TFilingsWindowSettings {
    TCourtKind Court = TCourtKind::General;
    bool Organisation = false;
    QSize Size; // invalid: the window's own default
    QString SheetCourt;   // the court's name for the sheet
    QString SheetParties;
    QString SheetCase;
};

namespace FilingsSettings {

// Throws EFOpenError when the settings file exists but cannot be read.
// A stored size outside [minimum, maximum] counts as damaged.
TFilingsWindowSettings Read(QSize minimum, QSize maximum);

// Each throws as TMemIniFile's load and UpdateFile do.
void WriteCourt(TCourtKind court);
void WritePayer(bool organisation);
void WriteSize(QSize size);
void WriteSheetDetails(const QString &court, const QString &parties, const QString &caseNumber);

} // namespace FilingsSettings
