/*
 * Ties the calculator screens and the filings window to the payment window. For a screen, a button
 * is placed beside its copy button and given a callback that reads the controls by object name,
 * recalculates the duty and returns sum and purpose. For filings, a request opens the payment
 * window, whose readiness then decides whether the filings sheet has a payment page. Renaming a
 * control breaks the link without a compile error.
 */
#include "app/PaymentButtons.h"

#include "filings/uFilings.h"
#include "paywindow/PaymentOpener.h"
#include "paywindow/PaymentSheetPage.h"
#include "paywindow/uPayment.h"
#include "wording/DutyExplanation.h"
#include "wording/PaymentPurpose.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Right of the block's copy button, the same height, in its row.
constexpr int Gap = 8;
constexpr int Width = 113;

// The screens' controls by name, among those built so far.
template <class T> T *Control(QWidget *main, const QString &name)
{
    // Null when no such control exists yet, which callers have to check.
    return main->findChild<T *>(name);
}

TDutyChoice ChoiceOf(QWidget *main, int screen)
{
    const QString prefix = QStringLiteral("Calc") + QString::number(screen);
    auto *court = Control<QComboBox>(main, QStringLiteral("cmb") + prefix + QStringLiteral("Court"));
    auto *instance = Control<QComboBox>(main, QStringLiteral("cmb") + prefix + QStringLiteral("Instance"));
    auto *payer = Control<QComboBox>(main, QStringLiteral("cmb") + prefix + QStringLiteral("Drawee"));
    auto *order = Control<QCheckBox>(main, QStringLiteral("chk") + prefix + QStringLiteral("Order"));
    // A missing combo box counts as no selection (-1), which for the instance means None and so a
    // duty of "0".
    return ChoiceFromIndices(court ? court->currentIndex() : -1, instance ? instance->currentIndex() : -1,
                             payer ? payer->currentIndex() : -1, order && order->isChecked());
}

QString AmountOf(QWidget *main, const char *name)
{
    auto *edit = Control<QLineEdit>(main, QString::fromLatin1(name));
    return edit ? edit->text() : QString();
}

TPaymentStart StartOf(QWidget *main, int screen)
{
    switch (screen) {
    case 1: {
        const TDutyChoice choice = ChoiceOf(main, 1);
        return {DescribeCurrentDuty(AmountOf(main, "edtCalc1Amount"), choice).Sum, PaymentPurposeOf(choice)};
    }
    case 2: {
        // Only a difference to pay is a payment; a refund is not paid.
        const TDutyChoice choice = ChoiceOf(main, 2);
        const TChangeBlock change =
            DescribeCurrentChange(AmountOf(main, "edtCalc2Amount1"), AmountOf(main, "edtCalc2Amount2"), choice);
        // Recognised by the opening words that DescribeCurrentChange writes into Result; a refund
        // or an unchanged duty leaves the sum empty.
        const bool topUp = change.Result.startsWith(QStringLiteral("К доплате"));
        return {topUp ? change.Difference : QString(), PaymentPurposeOf(choice, true)};
    }
    default:
        return {DescribeCurrentConsumerDuty(AmountOf(main, "edtCalc3Amount")).Sum, ConsumerPaymentPurpose()};
    }
}

} // namespace

void AttachScreenPaymentButton(QWidget *mainWindow, QWidget *page)
{
    const QString name = page->objectName(); // tbiCalc1 … tbiCalc3
    // A last character that is not a digit converts to 0 and is turned away by the range check
    // below.
    const int screen = name.right(1).toInt();
    if (!name.startsWith(QLatin1String("tbiCalc")) || screen < 1 || screen > 3)
        return;
    const QString prefix = QStringLiteral("Calc") + QString::number(screen);
    auto *block = Control<QWidget>(mainWindow, QStringLiteral("pnl") + prefix + QStringLiteral("Now"));
    auto *copy = Control<QWidget>(mainWindow, QStringLiteral("btn") + prefix + QStringLiteral("CopyNow"));
    if (!block || !copy)
        return;
    // QRect::right() is the last pixel inside, hence the + 1: a copy button at x 10 with width 100
    // ends at 109, and the new one starts at 118.
    const QRect geometry(copy->geometry().right() + 1 + Gap, copy->y(), Width, copy->height());
    QPushButton *button = AttachPaymentButton(mainWindow, block, geometry, copy, page,
                                              [mainWindow, screen] { return StartOf(mainWindow, screen); });
    // Same face as the copy button beside it.
    button->setFont(copy->font());
}

void ConnectFilingsPayment(QWidget *mainWindow, TfrmFilings *filings)
{
    // With filings as context object the connection ends when that window is destroyed, so the
    // captured pointer is not used after it.
    QObject::connect(filings, &TfrmFilings::PayRequested, filings, [mainWindow, filings] {
        TfrmPayment *payment = OpenPaymentWindow(mainWindow, {filings->SumText(), filings->PaymentPurpose()});
        // The sheet carries the payment on its second page while the payment is ready.
        QPointer<TfrmPayment> source(payment);
        // The guarded pointer turns null when the payment window is destroyed; a page function
        // still held by filings then paints nothing.
        const auto follow = [filings, source](bool ready) {
            filings->PaymentPage = ready ? TSheetPage([source](QPainter &painter, const QRectF &page) {
                if (source)
                    PaintPaymentPage(painter, page, source->Draft(), source->Outcome());
            })
                                         : TSheetPage();
        };
        if (!filings->property("followsPayment").toBool()) {
            filings->setProperty("followsPayment", true);
            QObject::connect(payment, &TfrmPayment::ReadinessChanged, filings, follow);
        }
        // The signal covers later changes only, so the present state is applied once by hand.
        follow(payment->Outcome().Ready());
    });
}
