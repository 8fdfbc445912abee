/*
 * Keeps one batch window per main window, through an opener object that is the main window's child
 * and is found again by its name. Attaching stores the requisites in that opener and places the
 * button; a press goes through OpenBatchWindow to Open, which builds the window or brings back the
 * one it has.
 */
#include "batchwindow/BatchOpener.h"

#include "batchwindow/uBatch.h"
#include "controls/ErrorBox.h"
#include "controls/WindowOpener.h"

#include <QPointer>
#include <QPushButton>

namespace {

const QString OpenerName = QStringLiteral("BatchOpener");

// Under the buttons right of screen 1's fields, as wide, the same height.
constexpr int Gap = 6;

class TBatchOpener : public QObject {
public:
    explicit TBatchOpener(QWidget *mainWindow) : QObject(mainWindow), Main(mainWindow) { setObjectName(OpenerName); }

    // The QPointer turns null when the window is deleted, so the next call builds a new one
    // instead of touching a dead pointer.
    TfrmBatch *Open()
    {
        if (!Window)
            Window = new TfrmBatch(Main, Requisites);
        else
            Window->ReadCourts(); // the payment window may have saved a court since
        BringToFront(Window);
        return Window;
    }

    QWidget *Main;
    QPointer<TfrmBatch> Window;
    TBatchRequisites Requisites;
};

TBatchOpener *OpenerOf(QWidget *mainWindow, bool make)
{
    return FindOpener<TBatchOpener>(mainWindow, OpenerName, make);
}

} // namespace

void AttachBatchOpener(QWidget *mainWindow, TBatchRequisites requisites)
{
    // Stored before the search for a place, so OpenBatchWindow has them even when no button can be
    // put up.
    OpenerOf(mainWindow, true)->Requisites = std::move(requisites);
    // The claim-price window's button stands under the filings window's, when it is there.
    QWidget *above = mainWindow->findChild<QWidget *>(QStringLiteral("btnCalc1Price"));
    if (!above)
        above = mainWindow->findChild<QWidget *>(QStringLiteral("btnFilings"));
    if (!above)
        return;
    auto *button = new QPushButton(QStringLiteral("Пакетный расчёт…"), above->parentWidget());
    button->setObjectName(QStringLiteral("btnBatch"));
    button->setAccessibleName(QStringLiteral("Пакетный расчёт"));
    button->setToolTip(QStringLiteral("Пошлины по всем строкам реестра в CSV или книге Excel: "
                                      "итоги, строки с ошибками, результат в том же формате"));
    button->setAutoDefault(false);
    // Same parent, same coordinates: a button 30 high puts this one 36 lower.
    button->setGeometry(above->geometry().translated(0, above->height() + Gap));
    QWidget::setTabOrder(above, button);
    // A child added to a parent already on screen stays hidden until shown.
    button->show();
    QObject::connect(button, &QPushButton::clicked, mainWindow,
                     Guarded(mainWindow, [mainWindow] { OpenBatchWindow(mainWindow); }));
}

TfrmBatch *OpenBatchWindow(QWidget *mainWindow)
{
    return OpenerOf(mainWindow, true)->Open();
}

TfrmBatch *OpenedBatchWindow(QWidget *mainWindow)
{
    TBatchOpener *opener = OpenerOf(mainWindow, false);
    return opener ? opener->Window.data() : nullptr;
}
