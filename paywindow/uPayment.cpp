/*
 * Turns what is pasted, typed or chosen in the dialog into a checked payment with a QR code, a
 * receipt and a bank file. Input lands in four field forms and a few edits, whose signals lead to
 * Recompute; it reads a fresh FDraft, evaluates it into FOutcome and shows the result, and the
 * output handlers work from what it stored. Texts set by the code itself raise signals too, so
 * FFilling, FPasting and signal blockers keep them from looping back or passing for corrections.
 * The payer is read at construction and written back when the window hides.
 */
#include "paywindow/uPayment.h"

#include "ui_uPayment.h"

#include "paywindow/PayerMemory.h"
#include "paywindow/QrView.h"
#include "paywindow/RequisitesForm.h"
#include "paydocs/PrintedQr.h"
#include "paydocs/QrDrawing.h"
#include "paydocs/ReceiptPage.h"
#include "paydocs/ReceiptPainter.h"
#include "payments/PaymentQrText.h"
#include "payments/PaymentSum.h"
#include "payments/RequisitesRecognition.h"
#include "wording/PaymentPurpose.h"
#include "controls/SaveFileDialog.h"
#include "controls/TintedLabel.h"
#include "controls/ErrorBox.h"

#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>

#include <tuple>

namespace {

using F = TRequisiteField;

// The payee's fields in the form's reading order, as a court's page lists them.
constexpr TRequisiteField PayeeFormFields[] = {F::Name, F::INN, F::KPP, F::BankName, F::BIC,
                                              F::PersonalAcc, F::CorrespAcc, F::CBC, F::OKTMO, F::UIN};
constexpr TRequisiteField PersonFormFields[] = {F::Name, F::Address, F::INN};
// These belong to the payee's block too but have a form of their own; ReadDraft decides for each
// whether it goes into the payee or among the payer's indicators.
constexpr TRequisiteField IndicatorFormFields[] = {F::DrawerStatus, F::PaytReason, F::TaxPeriod, F::DocNo, F::DocDate};

// Listed after the saved courts and told from them by its index, not by this text.
const QString NewCourt = QStringLiteral("Новый суд…");
const QString QrWaits = QStringLiteral("QR-код появится, когда все поля пройдут проверку");
const QString ProgramName = QStringLiteral("Расчёт госпошлины");

// A label's text and what a screen reader says of it (`empty` when there is no text).
void ShowNote(QLabel *label, const QString &text, const QString &empty)
{
    if (label->text() == text)
        return;
    label->setText(text);
    label->setAccessibleName(text.isEmpty() ? empty : text);
}

void SetMark(QLabel *mark, const QString &caption, const QString &fault, bool filled)
{
    // A fault wins over a filled value; with neither, the mark is empty and its accessible name is
    // just the caption.
    const QString text = !fault.isEmpty() ? fault : filled ? QStringLiteral("✓") : QString();
    if (mark->text() == text)
        return;
    mark->setText(text);
    mark->setAccessibleName(text.isEmpty() ? caption : caption + QStringLiteral(": ") + (fault.isEmpty() ? QStringLiteral("верно") : fault));
    if (auto *tinted = qobject_cast<TTintedLabel *>(mark))
        tinted->SetTextColor(fault.isEmpty() ? QColor(0x1E, 0x7B, 0x34) : QColor(0xB0, 0x00, 0x20));
}

} // namespace

// The save and print handlers go through ChooseFile and RunPrintDialog and open no dialog
// themselves. The controls have to exist before the settings are read into them.
TfrmPayment::TfrmPayment(QWidget *AOwner) : QDialog(AOwner), ui(std::make_unique<Ui::TfrmPayment>())
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    ChooseFile = [this](const QString &title, const QString &name, const QString &filter) {
        // Named by the sum and the day, so that the next payment's file is not the last one's.
        const QFileInfo proposed(name);
        QString detail = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        // The kopecks are cut off only when they are zero, and before the point becomes a comma:
        // 11500.00 gives «11500 руб.», 11500.50 gives «11500,50 руб.».
        if (FOutcome.SumKopecks)
            detail = SumWithPoint(*FOutcome.SumKopecks).replace(QLatin1String(".00"), QString()).replace(QLatin1Char('.'), QLatin1Char(','))
                     + QStringLiteral(" руб., ") + detail;
        return AskSaveFileName(this, title, proposed.completeBaseName(), detail, proposed.suffix(), filter);
    };
    RunPrintDialog = [this](const std::function<void(QPrinter &)> &print) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // Coordinates start at the paper's corner, not at the printable area's, so the margins are
        // left to the drawing.
        printer.setFullPage(true);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        print(printer);
        return true;
    };

    BuildControls();
    // The owner's style sheet is the application's style book; set once the
    // controls are there, since a scroll area polishes its page when it takes it.
    setStyleSheet(AOwner ? AOwner->window()->styleSheet() : QString());
    ReadSettings();
    Recompute();
}

TfrmPayment::~TfrmPayment() = default;

void TfrmPayment::BuildControls()
{
    // resources/uPayment.ui lays the window out; here is what a layout file cannot say.
    ui->setupUi(this);
    // The forms look their controls up by name, so setupUi has to come first. Each is a child of
    // the dialog, which deletes it.
    FPayeeForm = new TRequisitesForm(TRequisitesKind::Payee, PayeeFormFields, this, QStringLiteral("Payee"));
    FPersonForm = new TRequisitesForm(TRequisitesKind::PayerPerson, PersonFormFields, this, QStringLiteral("Person"));
    FPersonForm->SetOptional(true);
    FOrganisationForm = new TRequisitesForm(TRequisitesKind::PayerOrganisation, FieldsOf(TRequisitesKind::PayerOrganisation),
                                            this, QStringLiteral("Org"));
    // The empty prefix means names such as edtDrawerStatus. The kind is Payee although only the
    // indicator fields are here; being optional, the form ignores the rest of that block.
    FIndicatorsForm = new TRequisitesForm(TRequisitesKind::Payee, IndicatorFormFields, this, QString());
    FIndicatorsForm->SetOptional(true);
    ui->qrvCode->SetPlaceholder(QrWaits);
    ui->lblHeldBack->SetTextColor(QColor(0xB0, 0x00, 0x20));
    ui->lblIndicatorsNotice->setVisible(false);
    // Under the payer's kind: what the other kind owes, once the person switches to it.
    auto *kindNote = new QLabel(ui->grpPayer);
    kindNote->setObjectName(QStringLiteral("lblPayerKindNote"));
    kindNote->setWordWrap(true);
    kindNote->setStyleSheet(QStringLiteral("color: #A02020;"));
    kindNote->setVisible(false);
    ui->layPayer->insertWidget(1, kindNote);
    FPayerKindNote = kindNote;

    for (TRequisitesForm *form : {FPayeeForm, FPersonForm, FOrganisationForm, FIndicatorsForm})
        connect(form, &TRequisitesForm::Changed, this, Guarded(this, &TfrmPayment::Recompute));
    FPayeePaste.Memo = ui->memoPayee;
    FPayerPaste.Memo = ui->memoPayer;
    // A named pointer, not a structured binding: clang 14 cannot capture those.
    for (const auto &pair : {std::pair{FPayeeForm, &FPayeePaste}, std::pair{FIndicatorsForm, &FPayeePaste},
                             std::pair{FOrganisationForm, &FPayerPaste}}) {
        // A correction in the payee's or the indicators' form edits the same memo, since one
        // pasted text fills both. The person's form has no paste box and is left out.
        auto *box = pair.second;
        connect(pair.first, &TRequisitesForm::Corrected, this,
                Guarded(this, [this, box](TRequisiteField field, const QString &before, const QString &now) {
                    PastedFieldCorrected(*box, field, before, now);
                }));
    }
    connect(ui->memoPayee, &QPlainTextEdit::textChanged, this, Guarded(this, &TfrmPayment::PayeePasted));
    connect(ui->memoPayer, &QPlainTextEdit::textChanged, this, Guarded(this, &TfrmPayment::PayerPasted));
    connect(ui->memoPurpose, &QPlainTextEdit::textChanged, this, Guarded(this, &TfrmPayment::Recompute));
    connect(ui->edtSum, &QLineEdit::textChanged, this, Guarded(this, &TfrmPayment::Recompute));
    connect(ui->rbtOrganisation, &QRadioButton::toggled, this, Guarded(this, &TfrmPayment::PayerKindChanged));
    // activated comes only from the person's own choice. FillCourts moving the index does not
    // raise it, so code that changes the court calls what it needs itself.
    connect(ui->cmbCourt, &QComboBox::activated, this, Guarded(this, &TfrmPayment::CourtChosen));
    connect(ui->btnIndicatorsMore, &QToolButton::toggled, this, Guarded(this, &TfrmPayment::IndicatorsFolded));
    connect(ui->btnSaveCourt, &QPushButton::clicked, this, Guarded(this, &TfrmPayment::btnSaveCourtClick));
    connect(ui->btnCopyQr, &QPushButton::clicked, this, Guarded(this, &TfrmPayment::btnCopyQrClick));
    connect(ui->btnSaveQr, &QPushButton::clicked, this, Guarded(this, &TfrmPayment::btnSaveQrClick));
    connect(ui->btnPrintReceipt, &QPushButton::clicked, this, Guarded(this, &TfrmPayment::btnPrintReceiptClick));
    connect(ui->btnSaveReceipt, &QPushButton::clicked, this, Guarded(this, &TfrmPayment::btnSaveReceiptClick));
    connect(ui->btnSaveOrder, &QPushButton::clicked, this, Guarded(this, &TfrmPayment::btnSaveOrderClick));
}

void TfrmPayment::ReadSettings()
{
    // Holds Recompute back while the fields are set one by one; the calls at the end of this
    // method evaluate them once filled.
    FFilling = true;
    try {
        // Read before the payer, so the courts are still there if reading the payer throws.
        FCourts = SavedCourts::Read();
        const TRememberedPayer payer = PayerMemory::Read();
        ui->edtPersonName->setText(payer.FullName);
        ui->edtPersonAddress->setText(payer.Address);
        ui->edtPersonINN->setText(payer.INN);
        FOrganisationForm->Fill(payer.OrganisationBlock);
        for (const TRequisiteField field : IndicatorFormFields)
            FIndicatorsForm->Edit(field)->setText(payer.Indicators[field].Written);
        ui->rbtOrganisation->setChecked(payer.Organisation);
    } catch (...) {
        // An unreadable settings file: said once the window is on screen; the fields start empty.
        FSettingsError = std::current_exception();
    }
    // Reached on both paths, since the exception was caught: left set, the flag would stop every
    // later Recompute.
    FFilling = false;
    // One message for every saved court that cannot be read back; the others are there.
    ui->lblCourtsNote->setText(FCourts.Damaged);
    ui->lblCourtsNote->setVisible(!FCourts.Damaged.isEmpty());
    FillCourts(FCourts.Courts.empty() ? QString() : FCourts.Courts.front().Title);
    // Needed after FillCourts, which raises no activated signal: it loads the first court into the
    // form, or empties the form when none is saved.
    CourtChosen();
    PayerKindChanged();
}

void TfrmPayment::FillCourts(const QString &current)
{
    ui->cmbCourt->clear();
    int chosen = -1;
    for (const TSavedCourt &court : FCourts.Courts) {
        if (court.Title == current)
            chosen = ui->cmbCourt->count();
        ui->cmbCourt->addItem(court.Title);
    }
    ui->cmbCourt->addItem(NewCourt);
    // With two saved courts the list has three entries; a title not found selects index 2, the new
    // court, for which ChosenCourt gives an empty title because 2 is not below the number of
    // courts held.
    ui->cmbCourt->setCurrentIndex(chosen >= 0 ? chosen : ui->cmbCourt->count() - 1);
}

QString TfrmPayment::ChosenCourt() const
{
    const int index = ui->cmbCourt->currentIndex();
    return index >= 0 && std::size_t(index) < FCourts.Courts.size() ? FCourts.Courts[std::size_t(index)].Title : QString();
}

void TfrmPayment::CourtChosen()
{
    const int index = ui->cmbCourt->currentIndex();
    // Clearing the memo would otherwise run PayeePasted on an empty text and fill the form one
    // time more.
    const QSignalBlocker quiet(ui->memoPayee);
    ui->memoPayee->clear();
    // Forgotten before Fill, whose Changed signal runs Recompute: ReadDraft would otherwise go on
    // counting the last text's indicators as this payee's.
    FPayeeTextIndicators = TRequisites();
    if (index >= 0 && std::size_t(index) < FCourts.Courts.size()) {
        const TSavedCourt &court = FCourts.Courts[std::size_t(index)];
        FPayeeForm->Fill(court.Payee);
        ui->edtCourtName->setText(court.Title);
    } else {
        FPayeeForm->Fill(TRequisites());
        ui->edtCourtName->clear();
        // During construction the window is not visible yet, and showEvent sets the focus.
        if (isVisible())
            ui->memoPayee->setFocus();
    }
    NameCourtInPurpose();
}

void TfrmPayment::PayeePasted()
{
    const TRecognisedRequisites recognised = RecogniseRequisites(ui->memoPayee->toPlainText(), TRequisitesKind::Payee);
    // The indicators the court's text gives go to their fields in the payment, as the court's;
    // those the previous text gave and this one does not are emptied.
    const TRequisites previous = std::exchange(FPayeeTextIndicators, TRequisites());
    // The text's own values, not corrections of it.
    const QScopedValueRollback pasting(FPasting, true);
    // FPasting matters for this loop: setText on an indicator raises Corrected, and
    // PastedFieldCorrected would answer by editing the very memo being read. The payee's Fill
    // raises no Corrected.
    for (const TRequisiteField field : IndicatorFormFields) {
        QLineEdit *edit = FIndicatorsForm->Edit(field);
        if (recognised.Requisites.Has(field)) {
            // Recorded before setText, which runs Recompute at once through the form's signals, so
            // that ReadDraft already counts the value as the court's.
            FPayeeTextIndicators.Set(field, recognised.Requisites[field].Written);
            edit->setText(recognised.Requisites[field].Written.trimmed());
        } else if (previous.Has(field) && NormaliseRequisite(field, edit->text()) == previous.Value(field)) {
            // Only a field still holding the previous text's value is emptied; what the person
            // typed over it stays.
            edit->clear();
        }
    }
    // Comes last, so that its Changed signal evaluates the payment with the indicators already in
    // place.
    FPayeeForm->Fill(recognised);
}

void TfrmPayment::PayerPasted()
{
    FOrganisationForm->Fill(RecogniseRequisites(ui->memoPayer->toPlainText(), TRequisitesKind::PayerOrganisation));
}

// Keeps the pasted text in step with a field corrected by hand. The first correction finds the old
// value in the text and remembers its place in Spans by field, because after a few keys the value
// may be short or empty and could no longer be searched for. When the place cannot be told, the
// memo is emptied, so that it does not contradict the fields.
void TfrmPayment::PastedFieldCorrected(TPasteBox &box, TRequisiteField field, const QString &before, const QString &now)
{
    QString text = box.Memo->toPlainText();
    if (FPasting || text.isEmpty())
        return;
    // Written is the text as this method last left it, so a difference means that the remembered
    // places belong to another text.
    if (text != box.Written)
        box.Spans.clear(); // a new paste: nothing of it corrected yet
    qsizetype start = -1, length = 0;
    if (const auto span = box.Spans.constFind(int(field)); span != box.Spans.cend()) {
        std::tie(start, length) = *span;
    } else if (!before.isEmpty() && text.count(before) == 1) {
        // Taken only if the value occurs exactly once; with two equal occurrences there is no
        // telling which one the field came from.
        start = text.indexOf(before);
        length = before.size();
    }
    // clear and setPlainText would otherwise run the paste handler, which would recognise the
    // edited text and refill the form while the person is typing in it.
    const QSignalBlocker quiet(box.Memo);
    if (start < 0) {
        box.Memo->clear();
        box.Spans.clear();
        return;
    }
    text.replace(start, length, now);
    // Places further on move with the change. In «ИНН 770 КПП 500», correcting 770 to 7701 puts
    // four characters in place of three at position 4, so a place remembered at 12 becomes 13.
    for (auto &[at, size] : box.Spans)
        if (at > start)
            at += now.size() - length;
    box.Spans[int(field)] = {start, now.size()};
    box.Written = text;
    box.Memo->setPlainText(text);
}

void TfrmPayment::IndicatorsFolded()
{
    const bool open = ui->btnIndicatorsMore->isChecked();
    ui->lblIndicatorsNotice->setVisible(open);
    ui->btnIndicatorsMore->setText(open ? QStringLiteral("Свернуть") : QStringLiteral("Подробнее"));
}

void TfrmPayment::PayerKindChanged()
{
    const bool organisation = ui->rbtOrganisation->isChecked();
    ui->pnlPerson->setVisible(!organisation);
    ui->pnlOrganisation->setVisible(organisation);
    // What the note says is for a person: an organisation's fields are the payment order's.
    ui->lblPayerNote->setVisible(!organisation);
    ui->btnSaveOrder->setVisible(organisation);
    ShowPayerKindNote();
    Recompute();
}

void TfrmPayment::ShowPayerKindNote()
{
    const bool organisation = ui->rbtOrganisation->isChecked();
    QString text;
    // Says nothing when the computation named no kind, when the chosen kind is the one it was made
    // for, or when there is no other duty to quote. The sum itself is not changed here.
    if (FStartOrganisation && *FStartOrganisation != organisation && !FOtherKindDuty.isEmpty())
        text = (*FStartOrganisation ? QStringLiteral("Сумма рассчитана для организации. Для физического лица (и ИП) ")
                                    : QStringLiteral("Сумма рассчитана для физического лица (и ИП). Для организации "))
               + FOtherKindDuty
               + QStringLiteral(": проверьте сумму. Индивидуальный предприниматель платит как физическое лицо; "
                                "реквизиты организации нужны ему только для платёжного поручения.");
    ShowNote(FPayerKindNote, text, QString());
    FPayerKindNote->setVisible(!text.isEmpty());
}

void TfrmPayment::Start(const TPaymentStart &start)
{
    // Set before the radio button is: its toggled signal leads to ShowPayerKindNote, which reads
    // both values.
    FStartOrganisation = start.Organisation;
    FOtherKindDuty = start.OtherKindDuty;
    // The payer goes with the sum: the remembered payer's details stay, its kind follows the computation.
    if (start.Organisation)
        (*start.Organisation ? ui->rbtOrganisation : ui->rbtPerson)->setChecked(true);
    // Called directly as well, because setChecked raises no signal when the button is already
    // checked.
    ShowPayerKindNote();
    ui->edtSum->setText(start.Sum);
    FStartPurpose = start.Purpose;
    // NameCourtInPurpose compares the memo with this; while the two are equal, the purpose counts
    // as untouched by the person.
    FShownPurpose = start.Purpose;
    ui->memoPurpose->setPlainText(start.Purpose);
    NameCourtInPurpose();
}

void TfrmPayment::NameCourtInPurpose()
{
    // A purpose the person wrote or changed is theirs.
    if (FStartPurpose.isEmpty() || ui->memoPurpose->toPlainText() != FShownPurpose)
        return;
    // Built from the start purpose each time, not from the shown one, so another court's name
    // replaces the last instead of being added to it.
    FShownPurpose = PurposeNamingCourt(FStartPurpose, ChosenCourt());
    if (ui->memoPurpose->toPlainText() != FShownPurpose)
        ui->memoPurpose->setPlainText(FShownPurpose);
}

// Reads the whole window again on each call and stores draft and outcome together, so the buttons'
// handlers work on what was last shown.
void TfrmPayment::Recompute()
{
    if (FFilling)
        return;
    FDraft = ReadDraft();
    FOutcome = Evaluate(FDraft);
    ShowOutcome();
}

TPaymentDraft TfrmPayment::ReadDraft() const
{
    TPaymentDraft draft;
    draft.Payee = FPayeeForm->Requisites();
    draft.PayeeFaults = FPayeeForm->Faults();
    const TRequisites typed = FIndicatorsForm->Requisites();
    // Splits the indicators by origin. A value still equal to the court text's goes into Payee as
    // that text wrote it; a changed one goes to GivenIndicators, the part that RememberPayer
    // stores.
    for (const TRequisiteField field : IndicatorFormFields) {
        // A value as the court's text gave it is the court's; one typed over it is the person's.
        if (FPayeeTextIndicators.Has(field) && FPayeeTextIndicators.Value(field) == typed.Value(field))
            draft.Payee.Set(field, FPayeeTextIndicators[field].Written);
        else if (typed.Has(field))
            draft.GivenIndicators.Set(field, typed[field].Written);
    }
    draft.IndicatorFaults = FIndicatorsForm->Faults();
    draft.Organisation = ui->rbtOrganisation->isChecked();
    const TRequisites person = FPersonForm->Requisites();
    draft.Person = {person.Value(F::Name), person.Value(F::Address), person.Value(F::INN)};
    draft.PersonFaults = FPersonForm->Faults();
    draft.OrganisationBlock = FOrganisationForm->Requisites();
    draft.OrganisationFaults = FOrganisationForm->Faults();
    draft.Sum = ui->edtSum->text();
    draft.Purpose = ui->memoPurpose->toPlainText();
    return draft;
}

void TfrmPayment::ShowOutcome()
{
    const bool ready = FOutcome.Ready();
    SetMark(ui->lblSumMark, ui->edtSum->accessibleName(), FOutcome.SumFault, FOutcome.SumKopecks.has_value());
    const int limit = PaymentQrMaxLength(QStringLiteral("Purpose"));
    // Counted with line breaks and runs of spaces collapsed, so two letters with three spaces
    // between them count as 3.
    const qsizetype length = FDraft.Purpose.simplified().size();
    ShowNote(ui->lblPurposeLength,
             QStringLiteral("%1 из %2 знаков, которые вмещает QR-код%3")
                 .arg(length)
                 .arg(limit)
                 .arg(length > limit ? QStringLiteral(": длиннее будет сокращено по слову") : QString()),
             QString());
    ShowNote(ui->lblIndicatorsNotice, BudgetIndicatorsNotice(FOutcome.Indicators), QString());
    const QString held = ready ? QString() : QStringLiteral("Пока не готово: ") + FOutcome.HeldBack;
    ShowNote(ui->lblHeldBack, held, QStringLiteral("Все поля проверены"));
    // The day of the check is the person's to see; the bank form does not print it.
    const QString check = PaymentCheckText(FDraft, FOutcome);
    ShowNote(ui->lblCheck,
             check.isEmpty() ? check
                             : check + QStringLiteral("\nРеквизиты проверены ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")),
             QStringLiteral("Проверьте перед оплатой"));
    ShowNote(ui->lblQrNotes, ready ? FOutcome.Qr.Notes.join(QLatin1Char('\n')) : QString(), QStringLiteral("Замечаний к QR-коду нет"));
    // Comes after lblHeldBack is set, since the code's description is taken from that label while
    // there is no code to show.
    ShowQrCode(ready);
    ShowButtons(ready);
    if (ready != FReady) {
        // Stored before the signal, so a slot that leads back into Recompute does not emit the
        // same change again.
        FReady = ready;
        Q_EMIT ReadinessChanged(ready);
    }
}

void TfrmPayment::ShowQrCode(bool ready)
{
    // FShownText stands for the matrix on screen: the same text is not encoded again, and an empty
    // one means that no code is shown. FMatrix is reset along with it, because the copy and save
    // handlers test only the matrix.
    if (ready && FOutcome.Qr.Text != FShownText) {
        FShownText = FOutcome.Qr.Text;
        FMatrix = PrintableQrMatrix(FShownText); // encoded once: the draft's check made it
        ui->qrvCode->SetMatrix(FMatrix);
    } else if (!ready && !FShownText.isEmpty()) {
        FShownText.clear();
        FMatrix = TQrMatrix();
        ui->qrvCode->SetMatrix(FMatrix);
    }
    ui->qrvCode->setAccessibleDescription(ready ? FShownText : ui->lblHeldBack->text());
}

void TfrmPayment::ShowButtons(bool ready)
{
    // A button that cannot act says which field holds it back.
    const auto enable = [](QPushButton *button, bool can, const QString &why) {
        button->setEnabled(can);
        const QString tip = can ? button->accessibleDescription() : why;
        if (button->toolTip() != tip)
            button->setToolTip(tip);
    };
    const QString held = QStringLiteral("Пока не готово: ") + FOutcome.HeldBack;
    for (QPushButton *button : {ui->btnCopyQr, ui->btnSaveQr, ui->btnPrintReceipt, ui->btnSaveReceipt})
        enable(button, ready, held);
    const TRequisiteFault *payer = FOrganisationForm->FirstError();
    // An organisation's block has to pass in addition to the payment being ready. The tip gives
    // the general reason first, and the block's first error only once that is gone.
    enable(ui->btnSaveOrder, ready && FDraft.Organisation && FOrganisationForm->Passes(),
           !ready ? held : payer ? QStringLiteral("Пока не готово: ") + payer->Message : QString());
    const TRequisiteFault *payee = FPayeeForm->FirstError();
    // Depends on the payee's form alone: a court can be saved while the sum or the payer is still
    // wrong.
    enable(ui->btnSaveCourt, FPayeeForm->Passes(),
           payee ? QStringLiteral("Суд можно сохранить, когда его реквизиты пройдут проверку: ") + payee->Message
                 : QString());
}

void TfrmPayment::btnSaveCourtClick()
{
    if (!FPayeeForm->Passes())
        return;
    QString title = ui->edtCourtName->text().simplified();
    if (title.isEmpty()) {
        ShowErrorBox(QStringLiteral("Назовите суд, под этим названием он появится в списке"), this);
        ui->edtCourtName->setFocus();
        return;
    }
    TSavedCourt court{title, FDraft.Payee};
    // ReadDraft may have put indicators from the pasted text into this payee; they are taken out,
    // so a saved court carries none.
    for (const TRequisiteField field : IndicatorFormFields)
        court.Payee[field] = {};
    SavedCourts::Save(court); // a failure is the guard's one box; the fields stay
    // Read back rather than patched in memory, so the list has the order and the titles that the
    // file gives.
    FCourts = SavedCourts::Read();
    ui->lblCourtsNote->setText(FCourts.Damaged);
    ui->lblCourtsNote->setVisible(!FCourts.Damaged.isEmpty());
    // The title goes through Compose and Parse to match the one Read returns, should writing
    // change it. The index moves without activated, so the form and the memo stay as they are.
    FillCourts(SavedCourts::Parse(SavedCourts::Compose(court)).Title);
    NameCourtInPurpose();
}

void TfrmPayment::btnCopyQrClick()
{
    if (!FMatrix.Empty())
        QGuiApplication::clipboard()->setImage(QrImage(FMatrix, 8));
}

void TfrmPayment::SaveTo(const QString &title, const QString &name, const QString &filter,
                         const std::function<bool(QIODevice &, const QString &)> &write)
{
    const QString fileName = ChooseFile(title, name, filter);
    if (fileName.isEmpty())
        return;
    // QSaveFile writes aside and puts the file in place only at commit(); if opening, writing or
    // committing fails, an existing file of that name stays as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || !write(file, fileName) || !file.commit())
        ShowErrorBox(QStringLiteral("Не удалось сохранить файл «") + fileName + QStringLiteral("»: ") + file.errorString()
                         + QStringLiteral(". Введённые данные остались в окне"),
                     this);
}

void TfrmPayment::btnSaveQrClick()
{
    if (FMatrix.Empty())
        return;
    // A copy from before the dialog, so the file holds the code shown at the click even if FMatrix
    // changes while the dialog is open.
    const TQrMatrix matrix = FMatrix;
    SaveTo(QStringLiteral("Сохранить QR-код"), QStringLiteral("QR-код госпошлины.png"),
           QStringLiteral("Изображение PNG (*.png);;Рисунок SVG (*.svg)"), [&](QIODevice &out, const QString &fileName) {
               // The chosen name decides the format: .svg in capital or small letters gives SVG,
               // anything else PNG.
               if (fileName.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
                   return out.write(QrSvg(matrix)) >= 0;
               return QrImage(matrix, 8).save(&out, "PNG");
           });
}

void TfrmPayment::btnPrintReceiptClick()
{
    if (!FOutcome.Ready())
        return;
    const TReceipt receipt = ReceiptOf(FDraft, FOutcome, QDate::currentDate());
    RunPrintDialog([&](QPrinter &printer) {
        // The painter starts after the dialog has set the printer up and ends with this scope,
        // while the printer still exists.
        QPainter painter(&printer);
        PaintReceipt(painter, receipt, printer.resolution());
    });
}

void TfrmPayment::btnSaveReceiptClick()
{
    if (!FOutcome.Ready())
        return;
    const TReceipt receipt = ReceiptOf(FDraft, FOutcome, QDate::currentDate());
    SaveTo(QStringLiteral("Сохранить квитанцию в PDF"), QStringLiteral("Квитанция госпошлины.pdf"),
           QStringLiteral("PDF (*.pdf)"), [&](QIODevice &out, const QString &) { return WriteReceiptPdf(receipt, out); });
}

void TfrmPayment::btnSaveOrderClick()
{
    if (!FOutcome.Ready() || !FDraft.Organisation || !FOrganisationForm->Passes())
        return;
    // Taken once, so the order and the file's period cannot fall on two different days around
    // midnight.
    const QDate today = QDate::currentDate();
    const TPaymentOrder order = PaymentOrderOf(FDraft, FOutcome, today);
    // Filled by the callback, so it stays empty if the dialog is cancelled. The notes take the
    // place of the QR notes until the next ShowOutcome.
    QStringList notes;
    SaveTo(QStringLiteral("Сохранить платёжное поручение"), QStringLiteral("Госпошлина.txt"),
           QStringLiteral("Файл клиент-банка (*.txt);;Все файлы (*)"), [&](QIODevice &out, const QString &) {
               TBankClientHeader header;
               header.Sender = ProgramName;
               header.Created = QDateTime::currentDateTime();
               header.PeriodStart = today;
               header.PeriodEnd = today;
               header.PayerAccount = order.Payer.Account;
               TBankClientWriter writer(out, header);
               notes = writer.Write(order);
               writer.Finish();
               return writer.Ok();
           });
    if (!notes.isEmpty())
        ui->lblQrNotes->setText(notes.join(QLatin1Char('\n')));
}

// A settings fault kept since construction is rethrown from a zero timer, once this event is over,
// inside Guarded like a handler's own failure. It is emptied as it is thrown, so showing the
// window again does not repeat it.
void TfrmPayment::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The settings' fault in front of the window, once it is there to be in front of.
    if (FSettingsError)
        QTimer::singleShot(0, this, Guarded(this, [this] { std::rethrow_exception(std::exchange(FSettingsError, nullptr)); }));
    // A new court starts with the paste field; a saved one with the sum.
    if (ChosenCourt().isEmpty())
        ui->memoPayee->setFocus();
    else
        ui->edtSum->setFocus();
}

void TfrmPayment::RememberPayer()
{
    TRememberedPayer payer;
    payer.Organisation = FDraft.Organisation;
    // Stored as typed, even where the checks find fault, so an unfinished entry is there next
    // time.
    payer.FullName = ui->edtPersonName->text();
    payer.Address = ui->edtPersonAddress->text();
    payer.INN = ui->edtPersonINN->text();
    payer.OrganisationBlock = FDraft.OrganisationBlock;
    payer.Indicators = FDraft.GivenIndicators;
    PayerMemory::Write(payer);
}

void TfrmPayment::hideEvent(QHideEvent *event)
{
    // Guarded because an exception must not pass through Qt's event delivery when the payer cannot
    // be written.
    RunGuarded(this, [this] { RememberPayer(); });
    QDialog::hideEvent(event);
}
