/*
 * Leads from a page of the program to the payment window, kept one per owner. A button or its
 * shortcut asks the page what is to be paid, a menu narrows several figures to one, and an opener
 * object found through the owner builds the window or reuses it. Other windows can follow its
 * printable page, or read the saved courts and the remembered payer from the settings without
 * opening it.
 */
#include "paywindow/PaymentOpener.h"

#include "paywindow/PayerMemory.h"
#include "paywindow/SavedCourts.h"
#include "payments/RequisiteChecks.h"

#include "paywindow/PaymentSheetPage.h"
#include "paywindow/uPayment.h"
#include "controls/ErrorBox.h"
#include "controls/WindowOpener.h"

#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace {

const QString OpenerName = QStringLiteral("PaymentOpener");

// A child of the owner, so it lives as long as the owner does. OpenerOf looks it up by the object
// name set here, so both must use the same constant.
class TPaymentOpener : public QObject {
public:
    explicit TPaymentOpener(QWidget *owner) : QObject(owner), Owner(owner) { setObjectName(OpenerName); }

    TfrmPayment *Open(const TPaymentStart &start)
    {
        if (!Window)
            Window = new TfrmPayment(Owner);
        Window->Start(start);
        BringToFront(Window);
        return Window;
    }

    QWidget *Owner;
    // Becomes null by itself when the window is deleted: the next Open then builds a new one, and
    // OpenedPaymentWindow returns nullptr rather than a dangling pointer.
    QPointer<TfrmPayment> Window;
};

TPaymentOpener *OpenerOf(QWidget *owner, bool make)
{
    return FindOpener<TPaymentOpener>(owner, OpenerName, make);
}

TPaymentPagePainter PageOf(TfrmPayment *window, bool ready)
{
    if (!ready)
        return {};
    // The sheet may be printed after the window is gone: then it draws nothing.
    QPointer<TfrmPayment> source(window);
    // The draft and the outcome are read when the page is painted, so the sheet shows the payment
    // as it stands then, not as it was when the painter was handed out.
    return [source](QPainter &painter, const QRectF &page) {
        if (source)
            PaintPaymentPage(painter, page, source->Draft(), source->Outcome());
    };
}

// A small menu under the button: the person says which of the figures is paid,
// and only that one goes to the window.
void AskWhichIsPaid(QWidget *owner, QPushButton *button, const TPaymentStart &asked)
{
    auto *menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("mnuPaymentChoice"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(QStringLiteral("Что оплачивается"));
    for (const TPaymentChoice &choice : asked.Choices) {
        QAction *action = menu->addAction(choice.Title + QStringLiteral(" — ") + choice.Sum + QStringLiteral(" руб."));
        // The menu outlives this call, and `asked` with it is gone by the time an action fires, so
        // the lambda holds copies.
        const std::optional<bool> organisation = asked.Organisation;
        QObject::connect(action, &QAction::triggered, button, Guarded(button, [owner, choice, organisation] {
            OpenPaymentWindow(owner, {choice.Sum, choice.Purpose, {}, organisation, choice.OtherKindDuty});
        }));
    }
    // Returns at once instead of waiting for a choice, which is why the menu is on the heap and
    // deletes itself on closing.
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

} // namespace

QKeySequence PaymentShortcut()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
}

QPushButton *AttachPaymentButton(QWidget *owner, QWidget *parent, const QRect &geometry, QWidget *tabAfter,
                                 QWidget *shortcutScope, std::function<TPaymentStart()> start)
{
    auto *button = new QPushButton(QStringLiteral("Оплатить…"), parent);
    // A parent named "pnlDuty" gives "btnDutyPay"; a name without "pnl" only gains the ending.
    button->setObjectName(parent->objectName().replace(QLatin1String("pnl"), QLatin1String("btn")) + QStringLiteral("Pay"));
    button->setAccessibleName(QStringLiteral("Оплатить госпошлину"));
    button->setToolTip(QStringLiteral("Реквизиты суда, QR-код для банковского приложения, квитанция и платёжное поручение (")
                       + PaymentShortcut().toString(QKeySequence::NativeText) + QLatin1Char(')'));
    // Otherwise Enter pressed in a field of a dialog could open the payment window.
    button->setAutoDefault(false);
    button->setGeometry(geometry);
    if (tabAfter)
        QWidget::setTabOrder(tabAfter, button);
    // A child added to a parent that is already visible stays hidden until it is shown.
    button->show();
    const auto open = Guarded(button, [owner, button, start] {
        const TPaymentStart asked = start();
        if (asked.Choices.empty())
            OpenPaymentWindow(owner, asked);
        else
            AskWhichIsPaid(owner, button, asked);
    });
    QObject::connect(button, &QPushButton::clicked, button, open);
    if (shortcutScope) {
        auto *shortcut = new QShortcut(PaymentShortcut(), shortcutScope);
        // With the default window-wide context, two pages of one window carrying this shortcut
        // would make it ambiguous, and `activated` would not be emitted.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, open);
    }
    return button;
}

TfrmPayment *OpenPaymentWindow(QWidget *owner, const TPaymentStart &start)
{
    return OpenerOf(owner, true)->Open(start);
}

TfrmPayment *OpenedPaymentWindow(QWidget *owner)
{
    TPaymentOpener *opener = OpenerOf(owner, false);
    return opener ? opener->Window.data() : nullptr;
}

void FollowPaymentPage(TfrmPayment *window, QObject *context, std::function<void(TPaymentPagePainter)> follow)
{
    // One connection per window and context, however often the window is opened.
    const char *const Followed = "followedPaymentWindow";
    // The property holds the last window followed and reads as nullptr before the first call. The
    // connection keeps the `follow` it was made with; another one passed later for the same window
    // gets just the call at the end.
    if (context->property(Followed).value<QObject *>() != window) {
        context->setProperty(Followed, QVariant::fromValue<QObject *>(window));
        QObject::connect(window, &TfrmPayment::ReadinessChanged, context,
                         [window, follow](bool ready) { follow(PageOf(window, ready)); });
    }
    // The signal tells of later changes, so the present state has to be handed over here.
    follow(PageOf(window, window->Outcome().Ready()));
}

QStringList SavedCourtTitles()
{
    QStringList titles;
    for (const TSavedCourt &court : SavedCourts::Read().Courts)
        titles << court.Title;
    return titles;
}

std::optional<TRequisites> SavedCourtPayee(const QString &title)
{
    // Titles are compared exactly, case included, and of two courts with the same title the first
    // is returned.
    for (const TSavedCourt &court : SavedCourts::Read().Courts)
        if (court.Title == title)
            return court.Payee;
    return std::nullopt;
}

std::optional<TRequisites> RememberedOrganisationPayer()
{
    const TRememberedPayer payer = PayerMemory::Read();
    if (!payer.Organisation || HasErrors(CheckRequisites(payer.OrganisationBlock)))
        return std::nullopt;
    return payer.OrganisationBlock;
}
