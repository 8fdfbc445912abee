#pragma once
// The settings store: the INI file ".zelvsettings" in the folder named by HOME.

#include "platform/MemIniFile.h"

class TZelvSettings : public TMemIniFile {
public:
    // HOME followed directly by "/.zelvsettings"; "/.zelvsettings" when HOME is unset
    // or empty. Throws EFOpenError when the file exists but cannot be read.
    TZelvSettings();

    static QString FilePath();
};
