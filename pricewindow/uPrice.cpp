/*
 * Runs the claim-price window: reads the fields, has the price computed and shows the answer. A
 * change in a field or in the payments table leads to Recompute, which gathers the inputs, stores
 * the result in FOutcome and calls ShowOutcome; copying, printing, saving and carrying the price
 * all work from that stored result and do nothing while it is not Ready. Recompute also restarts a
 * short timer, after which Remember hands the inputs to the settings writer. FFilling holds
 * Recompute back while the saved values are being put into the fields.
 */
#include "pricewindow/uPrice.h"

#include "ui_uPrice.h"

#include "pricewindow/DateText.h"
#include "pricewindow/PaymentKindDelegate.h"
#include "pricewindow/PaymentsModel.h"
#include "pricewindow/PeriodsModel.h"
#include "pricewindow/PriceSettings.h"
#include "pricesheet/PriceSheet.h"
#include "settings/SettingsWriter.h"
#include "settings/ZelvSettings.h"
#include "controls/ErrorBox.h"
#include "controls/TintedLabel.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

namespace {

const QColor FaultColour(0xB0, 0x00, 0x20);

// A label's text, and the name a screen reader says: its caption and its value.
void ShowNamed(QLabel *label, const QString &caption, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
    label->setAccessibleName(text.isEmpty() ? caption
                             : text.startsWith(caption) ? text
                                                        : caption + QStringLiteral(": ") + text);
}

} // namespace

// The order of the last three calls matters: the controls must exist before the settings fill
// them, and the single Recompute at the end stands for all the changes held back during the
// filling. The three dialogs are kept as replaceable functions, and their callers check that one
// is set.
TfrmPrice::TfrmPrice(QWidget *AOwner) : QDialog(AOwner), ui(std::make_unique<Ui::TfrmPrice>())
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // The owner's style sheet is the application's style book.
    setStyleSheet(AOwner ? AOwner->window()->styleSheet() : QString());
    ChoosePdfFile = [this] {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить лист расчёта"),
                                            folder + QStringLiteral("/Расчёт цены иска.pdf"),
                                            QStringLiteral("PDF (*.pdf)"));
    };
    // Cancelling gives an empty string, which btnPasteRatesClick takes as no change to the rates.
    AskRates = [this](const QString &clipboard) {
        bool ok = false;
        const QString text = QInputDialog::getMultiLineText(
            this, QStringLiteral("Ставки Банка России"),
            QStringLiteral("Таблица со страницы Банка России «Ключевая ставка»: дата и ставка в каждой строке.\n"
                           "Строки, которые есть в программе, сверяются с её таблицей."),
            clipboard, &ok);
        return ok ? text : QString();
    };
    // The printer lives only as long as this call, so the function passed in must finish its
    // painting before it returns. It is not called at all when the dialog is cancelled.
    RunPrintDialog = [this](const std::function<void(QPrinter &)> &print) {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        dialog.setWindowTitle(QStringLiteral("Печать листа расчёта"));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        print(printer);
        return true;
    };
    // Single shot and started anew by each Recompute, so the saving runs once, 400 ms after the
    // last change, and not once for each key typed.
    FRememberTimer = new QTimer(this);
    FRememberTimer->setSingleShot(true);
    FRememberTimer->setInterval(400);
    connect(FRememberTimer, &QTimer::timeout, this, [this] { RunGuarded(this, [this] { Remember(); }); });
    BuildControls();
    ReadSettings();
    Recompute();
}

// The ui object goes before the base class deletes the child widgets, so a handler called by a
// dying child would reach through a pointer already gone. Cutting each child's connections to this
// window first prevents that.
TfrmPrice::~TfrmPrice()
{
    // Tearing the window down moves the focus and would notify a half-gone window.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

void TfrmPrice::BuildControls()
{
    // resources/uPrice.ui lays the window out; here is what a layout file cannot say.
    ui->setupUi(this);
    FPayments = new TPaymentsModel(this);
    ui->tblPayments->setModel(FPayments);
    ui->tblPayments->setItemDelegateForColumn(TPaymentsModel::KindColumn, new TPaymentKindDelegate(ui->tblPayments));
    ui->tblPayments->horizontalHeader()->setSectionResizeMode(TPaymentsModel::CheckColumn, QHeaderView::Stretch);
    ui->tblPayments->setColumnWidth(TPaymentsModel::DateColumn, 100);
    ui->tblPayments->setColumnWidth(TPaymentsModel::SumColumn, 120);
    ui->tblPayments->setColumnWidth(TPaymentsModel::KindColumn, 150);
    ui->tblPayments->setColumnWidth(TPaymentsModel::ForColumn, 110);
    ui->tblPayments->verticalHeader()->setDefaultSectionSize(24);
    ui->tblPayments->setEditTriggers(QAbstractItemView::AllEditTriggers);
    ui->tblPayments->setTabKeyNavigation(false);
    // The filter sits on the table itself and not on its cell editors, so Ctrl+V and Delete inside
    // an open editor still act on the text there.
    ui->tblPayments->installEventFilter(this);

    FPeriods = new TPeriodsModel(this);
    ui->tblPeriods->setModel(FPeriods);
    ui->tblPeriods->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tblPeriods->setTabKeyNavigation(false);
    ui->tblPeriods->verticalHeader()->setDefaultSectionSize(22);
    // Widths fixed once: measured to the contents, they would take a pass over every row at each key.
    for (const auto &[column, width] : {std::pair{0, 76}, {1, 76}, {2, 40}, {3, 90}, {4, 88}, {5, 74}, {6, 84}})
        ui->tblPeriods->setColumnWidth(column, width);
    ui->tblPeriods->horizontalHeader()->setStretchLastSection(true);
    ui->tblPeriods->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->tblPayments->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    for (auto *label : {ui->lblRatesFault, ui->lblHeld})
        label->SetTextColor(FaultColour);
    QFont big = ui->lblPrice->font();
    big.setPixelSize(16);
    big.setBold(true);
    ui->lblPrice->setFont(big);
    ui->lblDuty->setFont(big);
    // Set before the signals are connected, so it starts no calculation. ReadSettings leaves this
    // field alone, and today's date stands until the person types another.
    ui->edtTo->setText(DateText(QDate::currentDate()));

    // Wraps a member function so that it runs inside RunGuarded, for an exception must not escape
    // from a slot into Qt's event loop.
    const auto guarded = [this](auto handler) {
        return [this, handler] { RunGuarded(this, [this, handler] { (this->*handler)(); }); };
    };
    // Takes the line edits that exist at this moment, so a field added to the layout recomputes
    // with no further code, while the cell editors made later are not connected here. The same
    // holds for the combo and check boxes below.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textChanged, this, guarded(&TfrmPrice::Recompute));
    for (QComboBox *combo : findChildren<QComboBox *>())
        connect(combo, &QComboBox::currentIndexChanged, this, guarded(&TfrmPrice::Recompute));
    for (QCheckBox *check : findChildren<QCheckBox *>())
        connect(check, &QCheckBox::toggled, this, guarded(&TfrmPrice::Recompute));
    connect(FPayments, &TPaymentsModel::Changed, this, guarded(&TfrmPrice::Recompute));
    connect(ui->btnPastePayments, &QPushButton::clicked, this, guarded(&TfrmPrice::PastePayments));
    // For housing the debt is made of the months' charges, so a new row starts as a charge; for
    // the other kinds it starts as a payment. The date cell is opened at once, ready for typing.
    connect(ui->btnAddPayment, &QPushButton::clicked, this, [this] {
        const int row = FPayments->AddEmpty(ui->cmbKind->currentIndex() == int(TPriceKind::Housing)
                                                ? TPaymentKind::Charge : TPaymentKind::Payment);
        ui->tblPayments->setFocus();
        ui->tblPayments->setCurrentIndex(FPayments->index(row, TPaymentsModel::DateColumn));
        ui->tblPayments->edit(ui->tblPayments->currentIndex());
    });
    connect(ui->btnRemovePayment, &QPushButton::clicked, this, [this] {
        FPayments->RemoveRow(ui->tblPayments->currentIndex().row());
    });
    connect(ui->btnPasteRates, &QPushButton::clicked, this, guarded(&TfrmPrice::btnPasteRatesClick));
    connect(ui->btnForgetRates, &QPushButton::clicked, this, [this] {
        RunGuarded(this, [this] {
            FRates.clear();
            Recompute();
        });
    });
    connect(ui->btnCarry, &QPushButton::clicked, this, guarded(&TfrmPrice::btnCarryClick));
    // From any field: the payments pasted, the price carried.
    const auto keys = [this](const QKeySequence &sequence, QPushButton *button) {
        auto *shortcut = new QShortcut(sequence, this);
        connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
        button->setToolTip(button->toolTip() + QStringLiteral(" (") + sequence.toString(QKeySequence::NativeText) + QLatin1Char(')'));
    };
    keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), ui->btnPastePayments);
    keys(QKeySequence(Qt::CTRL | Qt::Key_Return), ui->btnCarry);
    connect(ui->btnCopy, &QPushButton::clicked, this, guarded(&TfrmPrice::btnCopyClick));
    connect(ui->btnPrint, &QPushButton::clicked, this, guarded(&TfrmPrice::btnPrintClick));
    connect(ui->btnPdf, &QPushButton::clicked, this, guarded(&TfrmPrice::btnPdfClick));
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

// If the file cannot be read, the failure is shown and the window goes on. FWriter is made last,
// so after such a failure it stays null, Remember returns at once and this window writes nothing
// over the file.
void TfrmPrice::ReadSettings()
{
    // The fields' signals are already connected, so without this flag each setText below would
    // compute from a half-filled window.
    FFilling = true;
    QString damaged;
    try {
        const TZelvSettings settings;
        const TStoredPrice stored = PriceSettings::Read(settings);
        const TPriceInputs &in = stored.Inputs;
        damaged = stored.Damaged;
        ui->edtDebt->setText(in.Debt);
        ui->edtDue->setText(in.Due);
        // The enum's number is used as the combo's index, here and in Inputs, so the items in the
        // layout must stand in the order of the enumerators. The same goes for the penalty unit
        // and the rule after 2026.
        ui->cmbKind->setCurrentIndex(int(in.Kind));
        ui->edtPenaltyRate->setText(in.PenaltyRate);
        ui->cmbPenaltyUnit->setCurrentIndex(int(in.PenaltyUnit));
        ui->edtCap->setText(in.Cap);
        ui->cmbCapUnit->setCurrentIndex(in.CapIsShare ? 1 : 0);
        // The box has no key of its own: a saved date means it was ticked. Inputs gives an empty
        // date for an unticked box, so a date typed and then unticked is not kept for the next
        // run. The box for the held rate works in the same way.
        ui->chkRateOn->setChecked(!in.RateOn.isEmpty());
        ui->edtRateOn->setText(in.RateOn);
        // The box and the stored flag are opposites: ticked means that the debtor did not opt out.
        // Inputs turns it round again.
        ui->chkMoratorium2022->setChecked(!in.MoratoriumOptOut);
        ui->chkMoratorium2020->setChecked(in.Moratorium2020);
        ui->chkCapitalRepair->setChecked(in.CapitalRepair);
        ui->cmbAfter2026->setCurrentIndex(int(in.After2026));
        ui->chkRateHeld->setChecked(!in.RateHeldTo.isEmpty());
        ui->edtRateHeldTo->setText(in.RateHeldTo);
        ui->edtClaimant->setText(in.Claimant);
        ui->edtDefendant->setText(in.Defendant);
        ui->edtCase->setText(in.CaseNumber);
        FRates = in.Rates;
        FPayments->SetRows(in.Payments);
        // Tells the first Remember how many payment keys may need emptying.
        FWrittenPayments = int(in.Payments.size());
        // A failure arrives here as an exception_ptr and is thrown again inside RunGuarded, so it
        // takes the same way as the errors of the handlers.
        FWriter = std::make_unique<TSettingsWriter>(settings, this, [this](std::exception_ptr failure) {
            RunGuarded(this, [&] { std::rethrow_exception(failure); });
        });
    } catch (...) {
        // An unreadable settings file: say so, and start with empty fields.
        ShowCurrentException(this);
    }
    // The note about skipped entries shares the place of the paste note, so it stands above the
    // other notes until a paste of payments or a saved PDF replaces it. The catch above lets
    // nothing out, so FFilling is cleared after a failure too.
    FPasteNote = damaged;
    FFilling = false;
}

// FStart is stored first because setting the debt text can start Recompute at once, and that
// already reads the court choice and the consumer flag from it.
void TfrmPrice::Start(const TPriceStart &start)
{
    FStart = start;
    // The field's amount is the debt; an empty field leaves the one kept from before.
    std::string digits;
    if (!start.Debt.trimmed().isEmpty())
        ui->edtDebt->setText(start.Debt.trimmed());
    ui->btnCarry->setEnabled(FOutcome.Ready && FStart.Target);
    // Needed even when the debt was just set: the same text as before sends no signal, yet the
    // choice or the consumer flag may have changed and with them the duty.
    Recompute();
    ui->edtDebt->setFocus(Qt::OtherFocusReason);
}

// Takes the fields as typed, without checking them, so a wrong date or sum travels on to the
// calculation and also into the settings. A combo with nothing chosen has index -1, which is
// raised to 0 so that the cast gives a real enumerator.
TPriceInputs TfrmPrice::Inputs() const
{
    TPriceInputs in;
    in.Debt = ui->edtDebt->text();
    in.Due = ui->edtDue->text();
    in.To = ui->edtTo->text();
    in.Kind = TPriceKind(qMax(0, ui->cmbKind->currentIndex()));
    in.PenaltyRate = ui->edtPenaltyRate->text();
    in.PenaltyUnit = TPenaltyUnit(qMax(0, ui->cmbPenaltyUnit->currentIndex()));
    in.Cap = ui->edtCap->text();
    in.CapIsShare = ui->cmbCapUnit->currentIndex() == 1;
    in.RateOn = ui->chkRateOn->isChecked() ? ui->edtRateOn->text() : QString();
    in.MoratoriumOptOut = !ui->chkMoratorium2022->isChecked();
    in.Moratorium2020 = ui->chkMoratorium2020->isChecked();
    in.CapitalRepair = ui->chkCapitalRepair->isChecked();
    in.After2026 = THousingRuleAfter2026(std::clamp(ui->cmbAfter2026->currentIndex(), 0, 2));
    in.RateHeldTo = ui->chkRateHeld->isChecked() ? ui->edtRateHeldTo->text() : QString();
    in.Rates = FRates;
    in.Payments = FPayments->Rows();
    in.Claimant = ui->edtClaimant->text();
    in.Defendant = ui->edtDefendant->text();
    in.CaseNumber = ui->edtCase->text();
    return in;
}

// Fits the window to the kind chosen. Fields are hidden or disabled but not emptied, so going to
// housing and back finds the debt and due date as they were.
void TfrmPrice::ShowKindControls()
{
    const auto kind = TPriceKind(qMax(0, ui->cmbKind->currentIndex()));
    ui->grpPenalty->setVisible(kind == TPriceKind::Penalty);
    ui->grpHousing->setVisible(kind == TPriceKind::Housing);
    ui->edtRateOn->setEnabled(ui->chkRateOn->isChecked());
    ui->edtRateHeldTo->setEnabled(ui->chkRateHeld->isChecked());
    const bool housing = kind == TPriceKind::Housing;
    ui->grpPayments->setTitle(housing ? QStringLiteral("Начисления за месяцы и оплаты")
                                      : QStringLiteral("Оплаты и увеличения долга"));
    ui->grpPayments->setAccessibleName(ui->grpPayments->title());
    // The month a payment pays and a charge's own due date mean something only to housing penalties.
    if (ui->tblPayments->isColumnHidden(TPaymentsModel::ForColumn) == housing)
        ui->tblPayments->setColumnHidden(TPaymentsModel::ForColumn, !housing);
    // Housing: the debt is the months' charges in the table.
    for (QWidget *w : {static_cast<QWidget *>(ui->lblDueCaption), static_cast<QWidget *>(ui->edtDue),
                       static_cast<QWidget *>(ui->lblDebtCaption), static_cast<QWidget *>(ui->edtDebt)})
        w->setEnabled(!housing);
}

// Runs in full at each change; nothing is computed in part. The payments model gets the period
// before its checked rows are taken, and FOutcome is replaced before ShowOutcome reads it.
void TfrmPrice::Recompute()
{
    if (FFilling)
        return;
    ShowKindControls();
    const TPriceInputs in = Inputs();
    const auto kind = in.Kind;
    // For housing the due date is passed as null, because the Due field is disabled then and may
    // still hold a date typed for another kind.
    FPayments->SetPeriod(kind == TPriceKind::Housing ? QDate() : ReadDateText(in.Due), ReadDateText(in.To),
                         kind == TPriceKind::Housing);
    QString ratesFault;
    ShowNamed(ui->lblRatesState, QStringLiteral("Ставки Банка России"), KeyRateState(in.Rates, &ratesFault));
    // The caption depends on the pasted table, so it is made anew each time but set just when it
    // differs.
    if (const QString held = RateHeldCaption(in.Rates); ui->chkRateHeld->text() != held) {
        ui->chkRateHeld->setText(held);
        ui->chkRateHeld->setAccessibleName(held + QStringLiteral(" (день ниже)"));
    }
    ui->btnForgetRates->setVisible(!in.Rates.trimmed().isEmpty());
    ShowNamed(ui->lblRatesFault, QStringLiteral("Вставленные ставки"), ratesFault);
    ui->lblRatesFault->setVisible(!ratesFault.isEmpty());
    // Uses the court choice and consumer flag of the latest Start, so the duty follows the field
    // the window was last opened from.
    FOutcome = ComputePriceOutcome(in, FPayments->Checked(), FStart.Choice, FStart.Consumer);
    ShowOutcome();
    // The settings' values of two hundred payments are made once the typing pauses, not at every key.
    if (FWriter)
        FRememberTimer->start();
    // Sent last, so a listener finds the new outcome stored and already shown.
    Q_EMIT Recomputed();
}

// Shows FOutcome without computing anything, so pasting and saving a PDF can call it just to bring
// up a new FPasteNote. With a result that is not Ready, the table, totals and duty are emptied, so
// no figures of an earlier result stay beside the reason.
void TfrmPrice::ShowOutcome()
{
    const TPriceOutcome &o = FOutcome;
    // A line with nothing to say takes no room.
    const auto shown = [](QWidget *label, bool visible) {
        // Asks whether the label would be visible if its parent were. Plain isVisible() is false
        // for all labels while the window is hidden, and the comparison would then be wrong.
        if (label->isVisibleTo(label->parentWidget()) != visible)
            label->setVisible(visible);
    };
    ShowNamed(ui->lblHeld, QStringLiteral("Расчёт"), o.Held);
    ShowNamed(ui->lblMoratoriumReason, QStringLiteral("Мораторий 2022 года"), o.Moratorium);

    FPeriods->SetRows(o.Ready ? o.Sheet.Rows : std::vector<TPriceSheetRow>{});
    // The totals as the sheet has them: the accrual first, the price third.
    const auto total = [&](std::size_t i) {
        return o.Ready && o.Sheet.Totals.size() > i ? o.Sheet.Totals[i].first + QStringLiteral(": ") + o.Sheet.Totals[i].second
                                                    : QString();
    };
    ShowNamed(ui->lblTotal, QStringLiteral("Итого"), total(0));
    ShowNamed(ui->lblPrice, QStringLiteral("Цена иска"), total(2));
    ShowNamed(ui->lblParts, QStringLiteral("Из чего складывается цена иска"), o.Ready ? o.Parts : QString());
    ShowNamed(ui->lblDuty, QStringLiteral("Госпошлина с цены иска"),
              o.Ready ? QStringLiteral("Госпошлина: ") + o.Duty.Sum + QStringLiteral(" руб.") : QString());
    ShowNamed(ui->lblDutyHow, QStringLiteral("Как рассчитана госпошлина"), o.Ready ? o.Duty.How : QString());
    QStringList notes = o.Notes;
    if (!FPasteNote.isEmpty())
        notes.prepend(FPasteNote);
    const QString noteText = notes.join(QLatin1Char('\n'));
    // Setting the same text again would throw the cursor and scroll position back to the start
    // while the person is reading.
    if (ui->memoNotes->toPlainText() != noteText)
        ui->memoNotes->setPlainText(noteText);
    ui->memoNotes->setVisible(!noteText.isEmpty());
    const int faults = FPayments->Faults();
    ShowNamed(ui->lblPaymentsNote, QStringLiteral("Оплаты"),
              faults == 0 ? QString()
                          : QStringLiteral("Строк с ошибкой: %1 — они не вошли в расчёт, пока их не исправить").arg(faults));
    for (QLabel *label : {static_cast<QLabel *>(ui->lblHeld), ui->lblTotal, ui->lblPrice, ui->lblParts, ui->lblDuty,
                          ui->lblDutyHow, ui->lblPaymentsNote, ui->lblMoratoriumReason})
        shown(label, !label->text().isEmpty());
    for (QWidget *button : {static_cast<QWidget *>(ui->btnCopy), static_cast<QWidget *>(ui->btnPrint),
                            static_cast<QWidget *>(ui->btnPdf)})
        button->setEnabled(o.Ready);
    // Target turns null when the amount field is destroyed, so the price can be carried only while
    // that field exists.
    ui->btnCarry->setEnabled(o.Ready && FStart.Target);
    const QString carryTip = FStart.Target ? QStringLiteral("Цена иска — в поле суммы, из которого открыто окно (Ctrl+Enter)")
                                           : QStringLiteral("Откройте окно кнопкой «Рассчитать цену иска…» у поля суммы");
    if (ui->btnCarry->toolTip() != carryTip)
        ui->btnCarry->setToolTip(carryTip);
}

// Values must get the old count before it is raised. The count never falls: after 5 payments and
// then 3 it stays 5, so later calls go on listing Payment4 and Payment5 as empty.
void TfrmPrice::Remember()
{
    if (!FWriter)
        return;
    const TPriceInputs in = Inputs();
    FWriter->Set(PriceSettings::Section, PriceSettings::Values(in, FWrittenPayments));
    FWrittenPayments = qMax(FWrittenPayments, int(in.Payments.size()));
}

// Saves at once what the timer was still waiting to save, or the changes of the last 400 ms would
// be lost on closing. Finish comes after Remember so that it covers those values too.
void TfrmPrice::FlushSettings()
{
    if (FRememberTimer->isActive()) {
        FRememberTimer->stop();
        Remember();
    }
    if (FWriter)
        FWriter->Finish();
}

// Closing also hides the window, so FlushSettings runs again from hideEvent; by then the timer is
// stopped and the values are not made a second time.
void TfrmPrice::closeEvent(QCloseEvent *event)
{
    FlushSettings();
    QDialog::closeEvent(event);
}

void TfrmPrice::hideEvent(QHideEvent *event)
{
    // Escape and «Закрыть» hide the window: what was typed is kept then.
    FlushSettings();
    QDialog::hideEvent(event);
}

// The note is put together after the rows are in, so ShowOutcome is called once more to show it.
// With 12 rows added and 2 skipped it reads «Вставлено строк: 12; без даты и пропущено: 2». A
// paste with nothing to report clears the former note, and one that adds no row says so whatever
// else was counted.
void TfrmPrice::PastePayments()
{
    int skipped = 0, several = 0;
    const int added = FPayments->Paste(QGuiApplication::clipboard()->text(), TPaymentKind::Payment, &skipped, &several);
    QStringList said;
    if (skipped > 0)
        said << QStringLiteral("без даты и пропущено: %1").arg(skipped);
    // Told for housing alone, since a payment's month plays no part in the other kinds.
    if (several > 0 && ui->cmbKind->currentIndex() == int(TPriceKind::Housing))
        said << QStringLiteral("оплат, где названо несколько месяцев, — месяц не взят: %1").arg(several);
    FPasteNote = added == 0      ? QStringLiteral("В буфере обмена нет строк с датой и суммой")
                 : said.isEmpty() ? QString()
                                  : QStringLiteral("Вставлено строк: %1; ").arg(added) + said.join(QStringLiteral("; "));
    ShowOutcome();
}

bool TfrmPrice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->tblPayments && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste)) {
            RunGuarded(this, [this] { PastePayments(); });
            // Returning true keeps the key from the table, whose edit triggers would otherwise let
            // a key press open a cell editor.
            return true;
        }
        // While a cell is edited its editor takes the keys; here the row is removed.
        if (key->matches(QKeySequence::Delete)) {
            FPayments->RemoveRow(ui->tblPayments->currentIndex().row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Blank text, whether from Cancel or an emptied box, keeps the rates in use; dropping them is the
// work of btnForgetRates. The new table is stored as pasted, and Recompute then shows what is
// wrong with it, if anything.
void TfrmPrice::btnPasteRatesClick()
{
    const QString text = AskRates ? AskRates(QGuiApplication::clipboard()->text()) : QString();
    if (text.trimmed().isEmpty())
        return;
    FRates = text;
    Recompute();
}

// Checks again what the button's state already tells, since the field may have been destroyed
// after the last ShowOutcome. PriceDigits is carried and not Price, because the field takes
// «117500.00» without spaces or a comma.
void TfrmPrice::btnCarryClick()
{
    if (!FOutcome.Ready || !FStart.Target)
        return;
    // As if typed: the field's own handlers recompute its screen.
    FStart.Target->setText(FOutcome.PriceDigits);
    FStart.Target->setFocus(Qt::OtherFocusReason);
    FStart.Target->window()->raise();
    FStart.Target->window()->activateWindow();
}

// Puts one sheet on the clipboard in three forms, and the program pasted into picks the one it can
// use. The cells of a row must stand in the order of TPeriodsModel::ColumnNames, which heads the
// tab-separated form.
void TfrmPrice::btnCopyClick()
{
    if (!FOutcome.Ready)
        return;
    auto *mime = new QMimeData;
    const TPriceSheet &sheet = FOutcome.Sheet;
    QStringList text{sheet.Title + QLatin1Char(':')};
    for (const auto &[name, value] : sheet.Facts)
        text << name + QStringLiteral(": ") + value;
    QStringList tsv{TPeriodsModel::ColumnNames().join(QLatin1Char('\t'))};
    for (const TPriceSheetRow &row : sheet.Rows) {
        const QStringList cells{row.From, row.To, row.Days, row.Debt, row.Rate, row.YearDays, row.Amount, row.Note};
        tsv << cells.join(QLatin1Char('\t'));
        // All eight values go into one arg() call, which fills the places in a single pass, so a
        // percent sign followed by a digit inside a value is not taken for a place.
        text << QStringLiteral("с %1 по %2 (%3 дн.): %4 × %5 / %6 = %7 руб.%8")
                    .arg(row.From, row.To, row.Days, row.Debt, row.Rate, row.YearDays, row.Amount,
                         row.Note.isEmpty() ? QString() : QStringLiteral(" — ") + row.Note);
    }
    for (const auto &[name, value] : sheet.Totals) {
        text << name + QStringLiteral(": ") + value;
        // Six tabs leave the first six columns empty, so the total falls in the seventh, under the
        // amounts, and its name in the eighth, under the notes.
        tsv << QLatin1String("\t\t\t\t\t\t") + value + QLatin1Char('\t') + name;
    }
    text << sheet.Notes;
    // Plain text for the claim; the rows as a spreadsheet copies them, which
    // Excel and Word paste as a table.
    mime->setText(text.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    mime->setData(QStringLiteral("text/tab-separated-values"), (tsv.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    // Word and Excel take a table from the HTML form of a copy.
    mime->setHtml(QStringLiteral("<meta charset=\"utf-8\">") + PriceSheetHtml(sheet));
    // The clipboard takes ownership of the data, so it must not be deleted or changed after this.
    QGuiApplication::clipboard()->setMimeData(mime);
}

void TfrmPrice::btnPrintClick()
{
    if (!FOutcome.Ready || !RunPrintDialog)
        return;
    // A copy, because the dialog runs an event loop of its own and FOutcome could be replaced
    // meanwhile. The function below holds it by reference, which is enough while RunPrintDialog
    // calls it before returning.
    const TPriceSheet sheet = FOutcome.Sheet;
    RunPrintDialog([&sheet](QPrinter &printer) {
        // The page layout comes before the painting, as the sheet is laid out on the page the
        // printer then has.
        SetPriceSheetPageLayout(printer);
        PaintPriceSheet(sheet, printer);
    });
}

// An empty name means the choice was cancelled and nothing is written. The ending is added when it
// is missing, so «Расчёт» becomes «Расчёт.pdf» while «Расчёт.PDF» stays as it is. The note is set
// after the writing, so an exception there leaves no message that the sheet was saved.
void TfrmPrice::btnPdfClick()
{
    if (!FOutcome.Ready)
        return;
    QString fileName = ChoosePdfFile ? ChoosePdfFile() : QString();
    if (fileName.isEmpty())
        return;
    if (!fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".pdf");
    WritePriceSheetPdf(FOutcome.Sheet, fileName);
    FPasteNote = QStringLiteral("Лист расчёта сохранён: ") + fileName;
    ShowOutcome();
}
