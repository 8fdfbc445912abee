/*
 * Looks up HOME at each construction, so later stores follow a change.
 */
#include "settings/ZelvSettings.h"

#include <QtGlobal>

TZelvSettings::TZelvSettings()
    : TMemIniFile(FilePath())
{
}

QString TZelvSettings::FilePath()
{
    return qEnvironmentVariable("HOME") + QStringLiteral("/.zelvsettings");
}
