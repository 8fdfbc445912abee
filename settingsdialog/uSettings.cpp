#include "settingsdialog/uSettings.h"

#include "ui_uSettings.h"

#include "controls/ErrorBox.h"
#include "controls/ItemIndex.h"
#include "settings/ZelvSettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace {
const QString Section = QStringLiteral("FeeCalculator");
} // namespace

TfrmSettings::TfrmSettings(QWidget *AOwner)
    : QDialog(AOwner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TfrmSettings>())
{
    ui->setupUi(this);
    setFixedSize(size());
    // Centred on the desktop rather than over the owner; an explicit position
    // also keeps QDialog from re-centring it on show. The client area is placed,
    // since the frame's size is not known before the window is shown.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                        screen->availableGeometry()));

    connect(ui->btnOK, &QPushButton::clicked, this, Guarded(this, &TfrmSettings::btnOKClick));
    connect(ui->btnCancel, &QPushButton::clicked, this, Guarded(this, &QDialog::reject));

    FormCreate();
}

TfrmSettings::~TfrmSettings() = default;

void TfrmSettings::FormCreate()
{
    // The owner is the main window, whose style sheet is its style book.
    setStyleSheet(parentWidget() ? parentWidget()->styleSheet() : QString());

    const TZelvSettings settings;
    SetItemIndex(ui->cmbCourt, settings.ReadInteger(Section, QStringLiteral("DefaultCourt"), 0));
    SetItemIndex(ui->cmbInstance, settings.ReadInteger(Section, QStringLiteral("DefaultInstance"), 0));
    SetItemIndex(ui->cmbDrawee, settings.ReadInteger(Section, QStringLiteral("DefaultDrawee"), 0));
    ui->chkOrder->setChecked(settings.ReadBool(Section, QStringLiteral("DefaultOrder"), false));
    ui->chkStorePrice->setChecked(settings.ReadBool(Section, QStringLiteral("StorePrice"), false));
}

void TfrmSettings::btnOKClick()
{
    TZelvSettings settings;
    settings.WriteInteger(Section, QStringLiteral("DefaultCourt"), ui->cmbCourt->currentIndex());
    settings.WriteInteger(Section, QStringLiteral("DefaultInstance"), ui->cmbInstance->currentIndex());
    settings.WriteInteger(Section, QStringLiteral("DefaultDrawee"), ui->cmbDrawee->currentIndex());
    settings.WriteBool(Section, QStringLiteral("DefaultOrder"), ui->chkOrder->isChecked());
    settings.WriteBool(Section, QStringLiteral("StorePrice"), ui->chkStorePrice->isChecked());
    settings.UpdateFile();
    // Reached only when the file was written: a failure keeps the dialog open.
    accept();
}
