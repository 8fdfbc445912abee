#include "app/PaymentButtons.h"

#include "app/ScreenChoice.h"
#include "filings/FilingsOpener.h"
#include "paywindow/PaymentOpener.h"
#include "wording/DutyExplanation.h"
#include "wording/PaymentPurpose.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Right of the block's copy button, the same height, in its row.
constexpr int Gap = 8;
constexpr int Width = 113;

// The screens' controls by name, among those built so far.
template <class T> T *Control(QWidget *main, const QString &name)
{
    return main->findChild<T *>(name);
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
        const TDutyChoice choice = ScreenChoice(main, 1);
        const TDutyBlock block = DescribeCurrentDuty(AmountOf(main, "edtCalc1Amount"), choice);
        TPaymentStart start{block.Sum, PaymentPurposeOf(choice), {}};
        for (const TDutyFigure &figure : block.Figures)
            start.Choices.push_back({figure.Title, figure.Sum, ComplaintPaymentPurpose(choice.Court, figure.Kind)});
        return start;
    }
    case 2: {
        // Only a difference to pay is a payment; a refund is not paid.
        const TDutyChoice choice = ScreenChoice(main, 2);
        const TChangeBlock change =
            DescribeCurrentChange(AmountOf(main, "edtCalc2Amount1"), AmountOf(main, "edtCalc2Amount2"), choice);
        const bool topUp = change.Result.startsWith(QStringLiteral("К доплате"));
        return {topUp ? change.Difference : QString(), PaymentPurposeOf(choice, true), {}};
    }
    default:
        return {DescribeCurrentConsumerDuty(AmountOf(main, "edtCalc3Amount")).Sum, ConsumerPaymentPurpose(), {}};
    }
}

} // namespace

void AttachScreenPaymentButton(QWidget *mainWindow, QWidget *page)
{
    const QString name = page->objectName(); // tbiCalc1 … tbiCalc3
    const int screen = name.right(1).toInt();
    if (!name.startsWith(QLatin1String("tbiCalc")) || screen < 1 || screen > 3)
        return;
    const QString prefix = QStringLiteral("Calc") + QString::number(screen);
    auto *block = Control<QWidget>(mainWindow, QStringLiteral("pnl") + prefix + QStringLiteral("Now"));
    auto *copy = Control<QWidget>(mainWindow, QStringLiteral("btn") + prefix + QStringLiteral("CopyNow"));
    if (!block || !copy)
        return;
    const QRect geometry(copy->geometry().right() + 1 + Gap, copy->y(), Width, copy->height());
    QPushButton *button = AttachPaymentButton(mainWindow, block, geometry, copy, page,
                                              [mainWindow, screen] { return StartOf(mainWindow, screen); });
    // Same face as the copy button beside it.
    button->setFont(copy->font());
}

void ConnectFilingsPayment(QWidget *mainWindow, TfrmFilings *filings)
{
    OnFilingsPayRequested(filings, [mainWindow, filings](const TFilingsPayment &request) {
        TfrmPayment *payment = OpenPaymentWindow(mainWindow, {request.Sum, request.Purpose, {}});
        // The sheet carries the payment on its second page while the payment is ready.
        FollowPaymentPage(payment, request.Window,
                          [filings](TPaymentPagePainter page) { SetFilingsSheetPaymentPage(filings, std::move(page)); });
    });
}
