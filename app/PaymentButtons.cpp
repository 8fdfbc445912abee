/*
 * Turns what a duty screen shows into the starting values of the payment window. The attached
 * button carries a callback that goes through StartOf, which finds the screen's controls by name,
 * reads them afresh on each run and has the duty worded twice, for the chosen payer kind and for
 * the opposite one. Nothing is kept between runs, so the result follows the controls as they
 * stand. The filings window brings its own figures in a request, which is only passed on.
 */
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
    // The search goes through all descendants and gives null when no control of this type bears
    // the name, as on a page not built yet, so callers must test the result.
    return main->findChild<T *>(name);
}

QString AmountOf(QWidget *main, const char *name)
{
    // A missing field reads as an empty amount, the same as a field left blank.
    auto *edit = Control<QLineEdit>(main, QString::fromLatin1(name));
    return edit ? edit->text() : QString();
}

// What the other payer kind owes, said where it is not the same sum.
QString OtherKindDuty(const QString &sum, const QString &otherSum, const QString &provision)
{
    // The sums are compared as formatted text. With "4 000" against "8 500" the note names 8 500
    // and its provision; equal texts give no note.
    if (otherSum == sum)
        return {};
    return QStringLiteral("пошлина — ") + otherSum + QStringLiteral(" руб. (") + provision + QLatin1Char(')');
}

TPaymentStart StartOf(QWidget *main, int screen)
{
    switch (screen) {
    case 1: {
        const TDutyChoice choice = ScreenChoice(main, 1);
        const QString amount = AmountOf(main, "edtCalc1Amount");
        const TDutyBlock block = DescribeCurrentDuty(amount, choice);
        TDutyChoice other = choice;
        // Only the payer kind is flipped, so a difference between the two blocks comes from that
        // alone.
        other.IsCompany = !choice.IsCompany;
        const TDutyBlock otherBlock = DescribeCurrentDuty(amount, other);
        TPaymentStart start{block.Sum, PaymentPurposeOf(choice), {}, choice.IsCompany,
                            OtherKindDuty(block.Sum, otherBlock.Sum, otherBlock.Provision)};
        // Figures of the two blocks are paired by position, so both payer kinds must list the same
        // figures in the same order.
        for (std::size_t i = 0; i < block.Figures.size(); ++i) {
            const TDutyFigure &figure = block.Figures[i];
            const TDutyFigure &otherFigure = otherBlock.Figures.at(i);
            start.Choices.push_back({figure.Title, figure.Sum, ComplaintPaymentPurpose(choice.Court, figure.Kind),
                                     OtherKindDuty(figure.Sum, otherFigure.Sum, otherFigure.Provision)});
        }
        return start;
    }
    case 2: {
        // Only a difference to pay is a payment; a refund is not paid.
        const TDutyChoice choice = ScreenChoice(main, 2);
        const QString before = AmountOf(main, "edtCalc2Amount1"), after = AmountOf(main, "edtCalc2Amount2");
        const TChangeBlock change = DescribeCurrentChange(before, after, choice);
        TDutyChoice other = choice;
        other.IsCompany = !choice.IsCompany;
        const TChangeBlock otherChange = DescribeCurrentChange(before, after, other);
        // The direction is recognised by the opening words of the result line, so this text has to
        // stay in step with the wording that DescribeCurrentChange produces.
        const bool topUp = change.Result.startsWith(QStringLiteral("К доплате"));
        // Without a top-up the sum stays empty. The other kind's note needs a top-up on both
        // sides, and its provision is the part of the How line before the first ": ".
        return {topUp ? change.Difference : QString(), PaymentPurposeOf(choice, true), {}, choice.IsCompany,
                topUp && otherChange.Result.startsWith(QStringLiteral("К доплате"))
                    ? OtherKindDuty(change.Difference, otherChange.Difference,
                                    otherChange.How.section(QStringLiteral(": "), 0, 0))
                    : QString()};
    }
    default:
        // A consumer's claim: the consumer pays, a person.
        return {DescribeCurrentConsumerDuty(AmountOf(main, "edtCalc3Amount")).Sum, ConsumerPaymentPurpose(), {}, false, {}};
    }
}

} // namespace

void AttachScreenPaymentButton(QWidget *mainWindow, QWidget *page)
{
    const QString name = page->objectName(); // tbiCalc1 … tbiCalc3
    // A last character that is not a digit converts to 0, so the range check below turns it away
    // along with tbiCalc4.
    const int screen = name.right(1).toInt();
    if (!name.startsWith(QLatin1String("tbiCalc")) || screen < 1 || screen > 3)
        return;
    const QString prefix = QStringLiteral("Calc") + QString::number(screen);
    auto *block = Control<QWidget>(mainWindow, QStringLiteral("pnl") + prefix + QStringLiteral("Now"));
    auto *copy = Control<QWidget>(mainWindow, QStringLiteral("btn") + prefix + QStringLiteral("CopyNow"));
    if (!block || !copy)
        return;
    // QRect::right() is the last pixel inside, hence the 1: a copy button at x 100 and 33 wide
    // ends at 132, and this one starts at 141.
    const QRect geometry(copy->geometry().right() + 1 + Gap, copy->y(), Width, copy->height());
    QPushButton *button = AttachPaymentButton(mainWindow, block, geometry, copy, page,
                                              [mainWindow, screen] { return StartOf(mainWindow, screen); });
    // Same face as the copy button beside it.
    button->setFont(copy->font());
}

void ConnectFilingsPayment(QWidget *mainWindow, TfrmFilings *filings)
{
    OnFilingsPayRequested(filings, [mainWindow, filings](const TFilingsPayment &request) {
        TfrmPayment *payment = OpenPaymentWindow(
            mainWindow, {request.Sum, request.Purpose, {}, request.Organisation, request.OtherKindDuty});
        // The sheet carries the payment on its second page while the payment is ready.
        FollowPaymentPage(payment, request.Window,
                          [filings](TPaymentPagePainter page) { SetFilingsSheetPaymentPage(filings, std::move(page)); });
    });
}
