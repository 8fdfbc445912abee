/*
 * Works out the part of a paid duty that is returned, from the stage at which the case ended and
 * the amount in the field. A change of either, by the person or through SetComputedSum, leads to
 * Recalculate, which writes the result into two labels and sets FComputed. The accessors read
 * those labels back, with FComputed deciding whether their text is a result or only a hint. What
 * goes on the sheet and into the copied text is therefore what the panel shows.
 */
#include "filings/RefundPanel.h"

#include "wording/ExplanationText.h"
#include "wording/FilingExplanation.h"
#include "fees/Refund.h"
#include "filings/AmountField.h"
#include "controls/ValueLabel.h"
#include "controls/ErrorBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString RefundCaption = QStringLiteral("К возврату");
const QString HowCaption = QStringLiteral("Как рассчитан возврат");

} // namespace

TRefundPanel::TRefundPanel(QWidget *parent)
    : QGroupBox(QStringLiteral("Возврат при мировом соглашении, отказе от иска или его признании"), parent)
{
    setObjectName(QStringLiteral("grpRefund"));
    setAccessibleName(title());

    auto *grid = new QGridLayout(this);
    auto *stageLabel = new QLabel(QStringLiteral("Когда:"), this);
    FStage = new QComboBox(this);
    FStage->setObjectName(QStringLiteral("cmbRefundStage"));
    FStage->setAccessibleName(QStringLiteral("Стадия, на которой дело окончено"));
    // The stage travels as the item's data and Recalculate casts it back, so the order and wording
    // of the rules may change freely.
    for (const TRefundRule &rule : RefundRules())
        FStage->addItem(QString::fromUtf8(rule.Description), int(rule.Stage));
    stageLabel->setBuddy(FStage);

    auto *paidLabel = new QLabel(QStringLiteral("Уплачено, руб.:"), this);
    FPaid = new QLineEdit(this);
    FPaid->setObjectName(QStringLiteral("edtRefundPaid"));
    FPaid->setAccessibleName(QStringLiteral("Уплаченная пошлина, руб."));
    FPaid->setPlaceholderText(QStringLiteral("уплаченная пошлина"));
    FPaid->setFixedWidth(150);
    paidLabel->setBuddy(FPaid);

    auto *refundLabel = new QLabel(QStringLiteral("К возврату, руб.:"), this);
    FRefund = new QLabel(this);
    FRefund->setObjectName(QStringLiteral("lblRefund"));
    FRefund->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = FRefund->font();
    bold.setBold(true);
    FRefund->setFont(bold);

    FHow = new QLabel(this);
    FHow->setObjectName(QStringLiteral("lblRefundHow"));
    FHow->setAccessibleName(HowCaption);
    FHow->setWordWrap(true);
    FHow->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FHow->setStyleSheet(QStringLiteral("color: #555555;"));

    grid->addWidget(stageLabel, 0, 0);
    grid->addWidget(FStage, 0, 1, 1, 4);
    grid->addWidget(paidLabel, 1, 0);
    grid->addWidget(FPaid, 1, 1);
    grid->addWidget(refundLabel, 1, 2, Qt::AlignRight);
    grid->addWidget(FRefund, 1, 3);
    FOnSheet = new QCheckBox(QStringLiteral("В лист расчёта и в текст"), this);
    FOnSheet->setObjectName(QStringLiteral("chkRefundOnSheet"));
    FOnSheet->setAccessibleName(QStringLiteral("Добавить возврат в лист расчёта и в копируемый текст"));
    FOnSheet->setToolTip(FOnSheet->accessibleName());

    grid->addWidget(FHow, 2, 0, 1, 5);
    grid->addWidget(FOnSheet, 1, 4);
    grid->setColumnStretch(3, 1);

    // Connected only now because the first item added to an empty combo box already changes its
    // index, and Recalculate would then meet fields not yet created. The direct call at the end
    // shows the hint for an empty field.
    connect(FStage, &QComboBox::currentIndexChanged, this, Guarded(this, &TRefundPanel::Recalculate));
    MakeAmountField(FPaid, [this] { Recalculate(); });
    Recalculate();
}

// The text last written here tells the statement's sum from the person's own. With «11 500»
// written and still shown, a new «12 000» replaces it, and an empty sum clears it. If the person
// typed «9 000», that stays through later calls. Once they empty the field, the next call fills it
// again.
void TRefundPanel::SetComputedSum(const QString &sum)
{
    // A duty the person wrote is theirs; the field follows the statement while it shows the statement's.
    if (!FPaid->text().isEmpty() && FPaid->text() != FComputedSum)
        return;
    // Setting an equal text again would still move the cursor and clear the undo history.
    if (FPaid->text() != sum)
        FPaid->setText(sum);
    FComputedSum = FPaid->text(); // as the amount field keeps it
}

QString TRefundPanel::Stage() const
{
    return FStage->currentText();
}

QString TRefundPanel::Paid() const
{
    return ShownAmount(FPaid->text());
}

// A ticked box alone is not enough: the tick stays while the paid duty is missing or unreadable,
// and counts again once there is a result.
bool TRefundPanel::OnSheet() const
{
    return FComputed && FOnSheet->isChecked();
}

QString TRefundPanel::Refund() const
{
    // Without a result the label holds a dash, which must not pass for a sum.
    return FComputed ? FRefund->text() : QString();
}

QString TRefundPanel::How() const
{
    return FComputed ? FHow->text() : QString();
}

// OnSheet already requires a computed result, so Refund and How are not emptied by that check when
// the sentence is put together.
QString TRefundPanel::Sentence() const
{
    if (!OnSheet())
        return QString();
    return QStringLiteral("Возврат пошлины (") + Stage() + QStringLiteral("): ") + Refund() + QStringLiteral(" руб.; ")
           + How() + QLatin1Char('.');
}

// FComputed drops first and rises only on the last line, so either early return leaves the
// accessors empty while the labels explain what is lacking.
void TRefundPanel::Recalculate()
{
    FComputed = false;
    const QString paid = FPaid->text();
    if (paid.isEmpty()) {
        ShowLabelValue(FRefund, RefundCaption, QStringLiteral("—"), QStringLiteral("руб."));
        ShowLabelText(FHow, HowCaption, QStringLiteral("Укажите пошлину, которая была уплачена."));
        return;
    }
    const auto stage = TRefundStage(FStage->currentData().toInt());
    // The amount goes over as text, not as a floating-point number, so no binary rounding enters
    // before the refund is computed.
    const TRefund refund = ComputeRefund(stage, paid.toStdString());
    if (refund.Error != TAmountError::None) {
        ShowLabelValue(FRefund, RefundCaption, QStringLiteral("—"), QStringLiteral("руб."));
        ShowLabelText(FHow, HowCaption, QStringLiteral("Сумма уплаченной пошлины не прочитана: нужны цифры и не более одной точки или запятой."));
        return;
    }
    // Two decimals are kept even for whole roubles, so that the refund is shown to the kopeck.
    ShowLabelValue(FRefund, RefundCaption, ShownAmount(QString::fromStdString(refund.Kopecks.ToFixed(2))), QStringLiteral("руб."));
    ShowLabelText(FHow, HowCaption, RefundHow(refund));
    FComputed = true;
}
