/*
 * Ties the main window to a single filings window that is built on demand. AttachFilingsOpener
 * hangs a hidden opener object on the main window, and both the button and the shortcut lead to
 * its Open. OpenedFilingsWindow later finds that same object by name. The remaining functions
 * connect a filings window that already exists to the caller's handlers, so the `built` callback
 * is a fitting place to call them.
 */
#include "filings/FilingsOpener.h"

#include "filings/uFilings.h"
#include "controls/ErrorBox.h"
#include "controls/WindowOpener.h"

#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace {

// Right-aligned with the current-law block below, level with the amount field.
constexpr int RightEdge = 697;
constexpr int Top = 11;
constexpr int Height = 33;
constexpr int MinimumWidth = 220;

class TFilingsOpener : public QObject {
public:
    explicit TFilingsOpener(QWidget *mainWindow) : QObject(mainWindow), Main(mainWindow)
    {
        setObjectName(QStringLiteral("FilingsOpener"));
    }

    void Open()
    {
        // The QPointer turns null when the window is destroyed, so the next press builds a new one
        // and runs Built for it again. Built runs before the window is brought to the front.
        if (!Window) {
            Window = new TfrmFilings(Main);
            if (Built)
                Built(Window);
        }
        BringToFront(Window);
    }

    QWidget *Main;
    std::function<void(TfrmFilings *)> Built;
    QPointer<TfrmFilings> Window;
};

// The name must stay the one the constructor sets, or the opener is not found.
TFilingsOpener *OpenerOf(QWidget *mainWindow)
{
    return FindOpener<TFilingsOpener>(mainWindow, QStringLiteral("FilingsOpener"), false);
}

} // namespace

void AttachFilingsOpener(QWidget *mainWindow, std::function<void(TfrmFilings *)> built)
{
    auto *screen = mainWindow->findChild<QWidget *>(QStringLiteral("scbCalc1Content"));
    auto *lastOnScreen = mainWindow->findChild<QWidget *>(QStringLiteral("btnCalc1CopyNow"));
    // Both are needed, one as the button's parent and the other for the Tab order. Without either
    // no opener is made, and the main window has neither button nor shortcut.
    if (!screen || !lastOnScreen)
        return;
    auto *opener = new TFilingsOpener(mainWindow);
    opener->Built = std::move(built);

    const QKeySequence keys(QKeySequence::Find);
    auto *button = new QPushButton(QStringLiteral("Другие заявления и жалобы…"), screen);
    button->setObjectName(QStringLiteral("btnFilings"));
    button->setAccessibleName(QStringLiteral("Другие заявления и жалобы"));
    button->setToolTip(QStringLiteral("Пошлина за любое обращение в суд, несколько требований в одном заявлении, "
                                      "льготы, возврат, лист расчёта (")
                       + keys.toString(QKeySequence::NativeText) + QLatin1Char(')'));
    button->setAutoDefault(false);
    // The style has to be applied before the size hint is read, or the width could be measured
    // with another font or padding.
    button->ensurePolished();
    // The right edge stays put and the button grows to the left: a hint of 230 gives a width of
    // 246 and a left edge of 451, while a hint of 190 gives 206, raised to 220, and a left edge of
    // 477.
    const int width = qMax(MinimumWidth, button->sizeHint().width() + 16);
    button->setGeometry(RightEdge - width, Top, width, Height);
    QWidget::setTabOrder(lastOnScreen, button);
    // A child added to a parent that is already on screen stays hidden until it is shown.
    button->show();
    QObject::connect(button, &QPushButton::clicked, opener, Guarded(mainWindow, [opener] { opener->Open(); }));

    auto *shortcut = new QShortcut(keys, mainWindow);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, opener, Guarded(mainWindow, [opener] { opener->Open(); }));
}

TfrmFilings *OpenedFilingsWindow(QWidget *mainWindow)
{
    TFilingsOpener *opener = OpenerOf(mainWindow);
    return opener ? opener->Window.data() : nullptr;
}

void OnFilingsPayRequested(TfrmFilings *filings, std::function<void(const TFilingsPayment &)> pay)
{
    // The window is sender and context at once, so the connection ends with it and the captured
    // pointer is not used afterwards. The values are read at the press, and their order must
    // follow the fields of TFilingsPayment.
    QObject::connect(filings, &TfrmFilings::PayRequested, filings, Guarded(filings, [filings, pay = std::move(pay)] {
                         pay({filings->SumText(), filings->PaymentPurpose(), filings,
                              filings->Payer() == TPayerKind::Organisation, filings->OtherPayerDuty()});
                     }));
}

void OnFilingsBatchRequested(TfrmFilings *filings, std::function<void()> open)
{
    QObject::connect(filings, &TfrmFilings::BatchRequested, filings, Guarded(filings, std::move(open)));
}

void SetFilingsSheetPaymentPage(TfrmFilings *filings, std::function<void(QPainter &, const QRectF &)> page)
{
    filings->PaymentPage = std::move(page);
}

void OnFilingsPriceRequested(TfrmFilings *filings, std::function<void(QLineEdit *, const TDutyChoice &)> open)
{
    QObject::connect(filings, &TfrmFilings::PriceRequested, filings,
                     Guarded(filings, [filings, open = std::move(open)](QLineEdit *amount) {
                         // Filled at each press, so a court or payer changed since the connection
                         // was made is taken into account.
                         TDutyChoice choice;
                         choice.Court = filings->Court();
                         choice.IsCompany = filings->Payer() == TPayerKind::Organisation;
                         open(amount, choice);
                     }));
}
