#include "settings/ZelvSettings.h"

#include <QtGlobal>

TZelvSettings::TZelvSettings()
    : TMemIniFile(qEnvironmentVariable("HOME") + QStringLiteral("/.zelvsettings"))
{
}
