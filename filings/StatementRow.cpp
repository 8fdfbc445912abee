/*
 * Shows one demand of a statement as a row and turns its fields into a TDemand. The filing decides
 * in the constructor which inputs exist: FFitting, FBoth and FWords stay null where they do not
 * apply, and the other methods test for that. The row computes no duty itself. An input emits
 * Changed, the owner can take Demand, and the result comes back through ShowDuty. Removing the row
 * and pricing the claim are likewise only requested by signal, with the row as argument.
 */
#include "filings/StatementRow.h"

#include "wording/ExplanationText.h"
#include "wording/FilingExplanation.h"
#include "filings/AmountField.h"
#include "filings/FixedLinesBox.h"
#include "filings/FilingsCatalog.h"
#include "controls/ErrorBox.h"
#include "controls/PriceShortcut.h"
#include "controls/ValueLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>

namespace {

const QString DutyCaption = QStringLiteral("Пошлина по требованию");
const QString HowCaption = QStringLiteral("Как рассчитано требование");

// No filing needs no amount, so a fitting filing that is not found hides the amount field.
TAmountNeed NeedOf(const TFiling *filing)
{
    return filing ? AmountNeedOf(*filing) : TAmountNeed::None;
}

} // namespace

// The row keeps a pointer to the filing, which must therefore outlive it; a table element will do,
// a temporary will not.
TStatementRow::TStatementRow(const TFiling &filing, TCourtKind court, QWidget *parent)
    : QFrame(parent), FFiling(&filing), FCourt(court)
{
    setObjectName(QStringLiteral("rowDemand_") + QString::fromLatin1(filing.Id));
    setFrameShape(QFrame::StyledPanel);
    // The row takes the focus on a click or Tab, so that Delete reaches it.
    setFocusPolicy(Qt::StrongFocus);
    const QString title = FilingTitle(filing);
    setAccessibleName(QStringLiteral("Требование: ") + title);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 6, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);

    FTitle = new QLabel(title + QStringLiteral("\n") + FilingProvisionText(filing), this);
    FTitle->setObjectName(QStringLiteral("lblDemandTitle"));
    FTitle->setWordWrap(true);
    FTitle->setAccessibleName(title);
    grid->addWidget(FTitle, 0, 0);

    // Optional inputs take the next free column, so the count is known only at the end. A plain
    // filing has the amount in 1, the price button in 2, the duty in 3 and the remove button in 4,
    // which leaves column at 5. The lines below span that many.
    int column = 1;
    if (AmountNeedOf(filing) == TAmountNeed::OfFitting) {
        FFitting = new QComboBox(this);
        FFitting->setObjectName(QStringLiteral("cmbDemandFitting"));
        FFitting->setAccessibleName(QStringLiteral("Обращение по существу спора"));
        FFitting->setToolTip(QStringLiteral("Обращение, которому спор соответствует по существу"));
        // The list holds the same court's filings that a bankruptcy dispute may correspond to. The
        // title is for reading, and the Id kept as data is what FittingFiling looks up.
        for (const TFiling &fitting : FilingsOf(court))
            if (fitting.FitsBankruptcyDispute)
                FFitting->addItem(FilingTitle(fitting), QString::fromLatin1(fitting.Id));
        FFitting->setMaximumWidth(220);
        grid->addWidget(FFitting, 0, column++);
        // Connected after the list is filled: the first item added changes the index, and
        // UpdateAmountField would run before FAmount and FPrice exist. The field is updated before
        // Changed goes out, so listeners find the row already in its new state.
        connect(FFitting, &QComboBox::currentIndexChanged, this, Guarded(this, [this] {
                    UpdateAmountField();
                    Q_EMIT Changed();
                }));
    }
    if (filing.Rule == TFilingRule::Alimony) {
        FBoth = new QCheckBox(QStringLiteral("на детей и на истца"), this);
        FBoth->setObjectName(QStringLiteral("chkDemandBoth"));
        FBoth->setAccessibleName(QStringLiteral("Алименты и на детей, и на истца"));
        grid->addWidget(FBoth, 0, column++);
        connect(FBoth, &QCheckBox::toggled, this, Guarded(this, &TStatementRow::Changed));
    }
    FAmount = new QLineEdit(this);
    FAmount->setObjectName(QStringLiteral("edtDemandAmount"));
    FAmount->setFixedWidth(150);
    MakeAmountField(FAmount, [this] { Q_EMIT Changed(); });
    grid->addWidget(FAmount, 0, column++);
    FPrice = new QToolButton(this);
    FPrice->setObjectName(QStringLiteral("btnDemandPrice"));
    FPrice->setText(PriceButtonText());
    FPrice->setToolTip(PriceButtonToolTip());
    FPrice->setAccessibleName(QStringLiteral("Рассчитать цену иска: ") + title);
    grid->addWidget(FPrice, 0, column++);
    connect(FPrice, &QToolButton::clicked, this, Guarded(this, [this] { Q_EMIT PriceRequested(this); }));
    // Every row has a shortcut with these same keys. Limiting it to the row and its children lets
    // the row with the focus answer; a window-wide context would make the keys ambiguous as soon
    // as there are two rows.
    auto *priceKeys = new QShortcut(PriceShortcut(), this);
    priceKeys->setContext(Qt::WidgetWithChildrenShortcut);
    connect(priceKeys, &QShortcut::activated, this, Guarded(this, [this] {
                // Hiding the button does not switch off the shortcut, so a demand without an
                // amount has to be stopped here.
                if (FPrice->isVisible())
                    Q_EMIT PriceRequested(this);
            }));
    // Needs both the amount field and the price button, so it cannot move above them.
    UpdateAmountField();

    FDuty = new QLabel(this);
    FDuty->setObjectName(QStringLiteral("lblDemandDuty"));
    ShowLabelValue(FDuty, DutyCaption, QString(), QStringLiteral("руб."));
    FDuty->setMinimumWidth(90);
    FDuty->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FDuty->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Wide enough for the largest duty there is (10 000 000 with kopecks) and for «в цене иска».
    grid->addWidget(new TFixedLinesBox(FDuty, 1, QStringLiteral("99 999 999,99"), this), 0, column++);

    FRemove = new QToolButton(this);
    FRemove->setObjectName(QStringLiteral("btnDemandRemove"));
    FRemove->setText(QStringLiteral("\u2715"));
    FRemove->setToolTip(QStringLiteral("Убрать требование (Delete)"));
    FRemove->setAccessibleName(QStringLiteral("Убрать требование: ") + title);
    grid->addWidget(FRemove, 0, column++);
    connect(FRemove, &QToolButton::clicked, this, Guarded(this, [this] { Q_EMIT RemoveRequested(this); }));

    FHow = new QLabel(this);
    FHow->setObjectName(QStringLiteral("lblDemandHow"));
    FHow->setAccessibleName(HowCaption);
    FHow->setWordWrap(true);
    FHow->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FHow->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Spans all the columns used above, so a control added to the first row must be placed before
    // this line.
    grid->addWidget(new TFixedLinesBox(FHow, HowLines, QString(), this), 1, 0, 1, column);
    // A claim with a price in the person's words, for the sheet; its provision stays beside it.
    if (filing.Rule == TFilingRule::PropertyClaim) {
        FWords = new QLineEdit(this);
        FWords->setObjectName(QStringLiteral("edtDemandWords"));
        FWords->setPlaceholderText(QStringLiteral("о чём иск, для листа расчёта: «о разделе совместно нажитого имущества»"));
        FWords->setAccessibleName(QStringLiteral("О чём иск, своими словами: ") + title);
        grid->addWidget(FWords, 2, 0, 1, column);
    }
    // Only the title column takes the spare width; the inputs and the duty keep theirs.
    grid->setColumnStretch(0, 1);
}

// Null means that this filing has no fitting choice at all, or that the lookup found nothing. The
// lookup uses the row's own court, the one the list was filled from.
const TFiling *TStatementRow::FittingFiling() const
{
    if (!FFitting)
        return nullptr;
    return FindFiling(FCourt, FFitting->currentData().toString().toStdString());
}

// Where there is a fitting choice, the chosen filing alone decides whether an amount is asked for.
// Hiding the field does not clear it: a sum typed for one choice is there again after switching
// away and back. Code that reads the text must therefore check the need or the visibility as well.
void TStatementRow::UpdateAmountField()
{
    const TAmountNeed need = FFitting ? NeedOf(FittingFiling()) : AmountNeedOf(*FFiling);
    FAmount->setVisible(need != TAmountNeed::None);
    FPrice->setVisible(need != TAmountNeed::None);
    if (need == TAmountNeed::Optional) {
        FAmount->setPlaceholderText(QStringLiteral("сумма, если есть"));
        FAmount->setToolTip(QStringLiteral("Без суммы требование считается неимущественным"));
    } else {
        FAmount->setPlaceholderText(QStringLiteral("сумма, руб."));
        FAmount->setToolTip(QString());
    }
    FAmount->setAccessibleName(QStringLiteral("Сумма требования: ") + FilingTitle(*FFiling));
}

// Item is the filing itself and SubItem the fitting one, whose need for an amount then replaces
// the filing's own.
TDemand TStatementRow::Demand() const
{
    TDemand demand;
    demand.Item = FFiling->Id;
    TAmountNeed need = AmountNeedOf(*FFiling);
    if (const TFiling *fitting = FittingFiling()) {
        demand.SubItem = fitting->Id;
        need = AmountNeedOf(*fitting);
    }
    demand.Both = FBoth && FBoth->isChecked();
    const QString amount = FAmount->text();
    // A required amount counts as present even when the field is empty, so the empty text is
    // passed on to whoever computes the demand. An optional one counts only when something is
    // typed. With no need, text left in the hidden field is ignored.
    demand.HasAmount = need == TAmountNeed::Required || (need == TAmountNeed::Optional && !amount.isEmpty());
    if (demand.HasAmount)
        demand.Amount = amount.toStdString();
    return demand;
}

// Takes both texts ready-made; `problem` affects only the colour of the how-line. On the first
// call the style sheet is still empty, so the colour is set even if `problem` equals the
// remembered state.
void TStatementRow::ShowDuty(const QString &duty, const QString &how, bool problem)
{
    ShowLabelValue(FDuty, DutyCaption, duty, QStringLiteral("руб."));
    ShowLabelText(FHow, HowCaption, how);
    // A style sheet set anew re-polishes the label: only when its colour changes.
    if (FHow->styleSheet().isEmpty() || problem != FProblemShown) {
        FProblemShown = problem;
        FHow->setStyleSheet(problem ? QStringLiteral("color: #A02020;") : QStringLiteral("color: #555555;"));
    }
}

// Gives the widget that should get the focus, in the order amount, fitting choice, alimony box. If
// none applies it is the row itself, which accepts the focus and so still takes Delete.
QWidget *TStatementRow::FirstInput() const
{
    // Asks whether the field would show within the row, not whether it is on screen now, so the
    // answer also holds for a row whose window is not shown yet.
    if (FAmount->isVisibleTo(const_cast<TStatementRow *>(this)))
        return FAmount;
    if (FFitting)
        return FFitting;
    if (FBoth)
        return FBoth;
    return const_cast<TStatementRow *>(this);
}

QString TStatementRow::DutyText() const
{
    return FDuty->text();
}

QString TStatementRow::HowText() const
{
    return FHow->text();
}

// Puts the demand into one phrase for the sheet. The person's words follow «Иск », so «о разделе
// имущества» with a sum of 500000 gives «Иск о разделе имущества, сумма 500 000 руб.». With no
// words of their own, or only spaces, the filing's title stands instead.
QString TStatementRow::DemandWords() const
{
    const QString own = FWords ? FWords->text().simplified() : QString();
    QString words = own.isEmpty() ? FilingTitle(*FFiling) : QStringLiteral("Иск ") + own;
    if (const TFiling *fitting = FittingFiling())
        words += QStringLiteral(" (по существу: ") + QString::fromUtf8(fitting->Description) + QLatin1Char(')');
    if (FBoth && FBoth->isChecked())
        words += QStringLiteral(" (на детей и на истца)");
    // The visibility check keeps out a sum left in the field by an earlier fitting choice.
    if (FAmount->isVisibleTo(this) && !FAmount->text().isEmpty())
        words += QStringLiteral(", сумма ") + ShownAmount(FAmount->text()) + QStringLiteral(" руб.");
    return words;
}

// Receives Delete when the row has the focus or a child passes the key on. An amount or words
// field being edited uses Delete for its own text, so deleting a digit does not remove the demand.
// With a modifier the key goes to the base class.
void TStatementRow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        Q_EMIT RemoveRequested(this);
        // Nothing touches the row after the signal, since a listener may already be taking it out
        // of the statement.
        return;
    }
    QFrame::keyPressEvent(event);
}
