/*
 * Blocks in exec until the dialog closes; its result is not passed on.
 */
#include "settingsdialog/SettingsOpener.h"

#include "settingsdialog/uSettings.h"

#include <memory>

void OpenSettingsDialog(QWidget *parent)
{
    const std::unique_ptr<TfrmSettings> settings = std::make_unique<TfrmSettings>(parent);
    settings->exec();
}
