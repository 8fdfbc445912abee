#include "about/uAbout.h"

#include "BuildSettings.h"
#include "controls/ImageFit.h"
#include "controls/URLLabel.h"
#include "ui_uAbout.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>

TfrmAbout::TfrmAbout(QWidget *AOwner) : QDialog(AOwner), ui(new Ui::TfrmAbout)
{
    ui->setupUi(this);
    // A tool window: a title bar with the close button only, fixed size.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(322, 442);
    setSizeGripEnabled(false);

    // The layout file cannot state a pixel size; family and style stay the
    // application font's.
    QFont title;
    title.setPixelSize(32);
    ui->Label1->setFont(title);

    FormCreate();

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                 screen->availableGeometry())
                 .topLeft());
}

TfrmAbout::~TfrmAbout() = default;

void TfrmAbout::FormCreate()
{
    // The owner is the main window, whose style sheet is its style book.
    setStyleSheet(parentWidget() ? parentWidget()->styleSheet() : QString());

    ui->Image->setPixmap(LoadFittedImage(QStringLiteral("logo"), ui->Image->size()));

    // Docked over the whole panel right of a margin of 10. A layout would keep
    // it inside the panel's border and leave the outermost pixels dead.
    auto *link = new TURLLabel(ui->pnlURLLabel);
    link->setGeometry(ui->pnlURLLabel->rect().adjusted(10, 0, 0, 0));
    link->setText(QStringLiteral(GOSPOSHLINA_PUBLISHER_NAME));
    link->SetURL(QStringLiteral(GOSPOSHLINA_PUBLISHER_SITE));
    link->setAlignment(Qt::AlignCenter);
}

void TfrmAbout::keyPressEvent(QKeyEvent *event)
{
    // Escape presses the close button, as Return does, instead of rejecting.
    if (event->matches(QKeySequence::Cancel)) {
        ui->btnOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
