#pragma once
// The settings dialog: the defaults the calculator screens start with, and
// whether typed claim amounts are remembered between runs.

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmSettings;
}

class TfrmSettings : public QDialog {
    Q_OBJECT
public:
    // Throws EFOpenError when the settings file exists but cannot be read; the
    // dialog then never appears.
    explicit TfrmSettings(QWidget *AOwner);
    ~TfrmSettings() override;

    // Fills the controls from the settings file.
    void FormCreate();
    // Stores the five values through a store opened now, so that keys written
    // by others since the dialog opened survive; closes the dialog only when
    // the file was written.
    void btnOKClick();

private:
    std::unique_ptr<Ui::TfrmSettings> ui;
};
