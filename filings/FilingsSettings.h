#pragma once
// What the filings window remembers between runs, in a section of its own of
// the settings file: the court, the payer and the window's size. Each change
// is written when it happens, through a store opened for that write, so that
// every other section and key stays as the file has it then. A value that
// cannot be read back gives the default.

#include "fees/DutyEdition.h"

#include <QSize>

struct TFilingsWindowSettings {
    TCourtKind Court = TCourtKind::General;
    bool Organisation = false;
    QSize Size; // invalid: the window's own default
};

namespace FilingsSettings {

// Throws EFOpenError when the settings file exists but cannot be read.
// A stored size outside [minimum, maximum] counts as damaged.
TFilingsWindowSettings Read(QSize minimum, QSize maximum);

// Each throws as TMemIniFile's load and UpdateFile do.
void WriteCourt(TCourtKind court);
void WritePayer(bool organisation);
void WriteSize(QSize size);

} // namespace FilingsSettings
