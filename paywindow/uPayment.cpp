#include "paywindow/uPayment.h"

#include "ui_uPayment.h"

#include "paywindow/PayerMemory.h"
#include "paywindow/QrView.h"
#include "paywindow/RequisitesForm.h"
#include "paydocs/QrDrawing.h"
#include "paydocs/ReceiptPage.h"
#include "paydocs/ReceiptPainter.h"
#include "payments/PaymentQrText.h"
#include "payments/RequisitesRecognition.h"
#include "controls/TintedLabel.h"
#include "controls/ErrorBox.h"

#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

using F = TRequisiteField;

// The payee's fields in the form's reading order, as a court's page lists them.
constexpr TRequisiteField PayeeFormFields[] = {F::Name, F::INN, F::KPP, F::BankName, F::BIC,
                                              F::PersonalAcc, F::CorrespAcc, F::CBC, F::OKTMO, F::UIN};
constexpr TRequisiteField PersonFormFields[] = {F::Name, F::Address, F::INN};
constexpr TRequisiteField IndicatorFormFields[] = {F::DrawerStatus, F::PaytReason, F::TaxPeriod, F::DocNo, F::DocDate};

const QString NewCourt = QStringLiteral("Новый суд…");
const QString QrWaits = QStringLiteral("QR-код появится, когда все поля пройдут проверку");
const QString ProgramName = QStringLiteral("Расчёт госпошлины");

QString FileFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/');
}

void SetMark(QLabel *mark, const QString &caption, const QString &fault, bool filled)
{
    const QString text = !fault.isEmpty() ? fault : filled ? QStringLiteral("✓") : QString();
    if (mark->text() == text)
        return;
    mark->setText(text);
    mark->setAccessibleName(text.isEmpty() ? caption : caption + QStringLiteral(": ") + (fault.isEmpty() ? QStringLiteral("верно") : fault));
    if (auto *tinted = qobject_cast<TTintedLabel *>(mark))
        tinted->SetTextColor(fault.isEmpty() ? QColor(0x1E, 0x7B, 0x34) : QColor(0xB0, 0x00, 0x20));
}

} // namespace

TfrmPayment::TfrmPayment(QWidget *AOwner) : QDialog(AOwner), ui(std::make_unique<Ui::TfrmPayment>())
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // The owner's style sheet is the application's style book.
    setStyleSheet(AOwner ? AOwner->window()->styleSheet() : QString());

    ChooseFile = [this](const QString &title, const QString &name, const QString &filter) {
        return QFileDialog::getSaveFileName(this, title, FileFolder() + name, filter);
    };
    RunPrintDialog = [this](const std::function<void(QPrinter &)> &print) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setFullPage(true);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        print(printer);
        return true;
    };

    BuildControls();
    ReadSettings();
    Recompute();
}

TfrmPayment::~TfrmPayment() = default;

void TfrmPayment::BuildControls()
{
    // resources/uPayment.ui lays the window out; here is what a layout file cannot say.
    ui->setupUi(this);
    PayeeForm = new TRequisitesForm(TRequisitesKind::Payee, PayeeFormFields, this, QStringLiteral("Payee"));
    PersonForm = new TRequisitesForm(TRequisitesKind::PayerPerson, PersonFormFields, this, QStringLiteral("Person"));
    PersonForm->SetOptional(true);
    OrganisationForm = new TRequisitesForm(TRequisitesKind::PayerOrganisation, FieldsOf(TRequisitesKind::PayerOrganisation),
                                           this, QStringLiteral("Org"));
    auto *indicators = new TRequisitesForm(TRequisitesKind::Payee, IndicatorFormFields, this, QString());
    indicators->setObjectName(QStringLiteral("IndicatorsForm"));
    indicators->SetOptional(true);
    ui->qrvCode->SetPlaceholder(QrWaits);
    ui->lblHeldBack->SetTextColor(QColor(0xB0, 0x00, 0x20));

    const auto guarded = [this](void (TfrmPayment::*handler)()) {
        return [this, handler] { RunGuarded(this, [this, handler] { (this->*handler)(); }); };
    };
    for (TRequisitesForm *form : {PayeeForm, PersonForm, OrganisationForm, indicators})
        connect(form, &TRequisitesForm::Changed, this, guarded(&TfrmPayment::Recompute));
    connect(ui->memoPayee, &QPlainTextEdit::textChanged, this, guarded(&TfrmPayment::PayeePasted));
    connect(ui->memoPayer, &QPlainTextEdit::textChanged, this, guarded(&TfrmPayment::PayerPasted));
    connect(ui->memoPurpose, &QPlainTextEdit::textChanged, this, guarded(&TfrmPayment::Recompute));
    connect(ui->edtSum, &QLineEdit::textChanged, this, guarded(&TfrmPayment::Recompute));
    connect(ui->rbtOrganisation, &QRadioButton::toggled, this, guarded(&TfrmPayment::PayerKindChanged));
    connect(ui->cmbCourt, &QComboBox::activated, this, guarded(&TfrmPayment::CourtChosen));
    connect(ui->btnSaveCourt, &QPushButton::clicked, this, guarded(&TfrmPayment::btnSaveCourtClick));
    connect(ui->btnCopyQr, &QPushButton::clicked, this, guarded(&TfrmPayment::btnCopyQrClick));
    connect(ui->btnSaveQr, &QPushButton::clicked, this, guarded(&TfrmPayment::btnSaveQrClick));
    connect(ui->btnPrintReceipt, &QPushButton::clicked, this, guarded(&TfrmPayment::btnPrintReceiptClick));
    connect(ui->btnSaveReceipt, &QPushButton::clicked, this, guarded(&TfrmPayment::btnSaveReceiptClick));
    connect(ui->btnSaveOrder, &QPushButton::clicked, this, guarded(&TfrmPayment::btnSaveOrderClick));
}

void TfrmPayment::ReadSettings()
{
    FFilling = true;
    try {
        FCourts = SavedCourts::Read();
        const TRememberedPayer payer = PayerMemory::Read();
        ui->edtPersonName->setText(payer.FullName);
        ui->edtPersonAddress->setText(payer.Address);
        ui->edtPersonINN->setText(payer.INN);
        OrganisationForm->Fill(payer.OrganisationBlock);
        for (const TRequisiteField field : IndicatorFormFields)
            findChild<QLineEdit *>(QStringLiteral("edt") + RequisiteFieldKey(field))->setText(payer.Indicators[field].Written);
        ui->rbtOrganisation->setChecked(payer.Organisation);
    } catch (...) {
        // An unreadable settings file: say so, and start with empty fields.
        ShowCurrentException(this);
    }
    FFilling = false;
    // One message for every saved court that cannot be read back; the others are there.
    ui->lblCourtsNote->setText(FCourts.Damaged);
    ui->lblCourtsNote->setVisible(!FCourts.Damaged.isEmpty());
    FillCourts(FCourts.Courts.empty() ? QString() : FCourts.Courts.front().Title);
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
    if (index >= 0 && std::size_t(index) < FCourts.Courts.size()) {
        const TSavedCourt &court = FCourts.Courts[std::size_t(index)];
        const QSignalBlocker quiet(ui->memoPayee);
        ui->memoPayee->clear();
        PayeeTextIndicators = TRequisites();
        PayeeForm->Fill(court.Payee);
        ui->edtCourtName->setText(court.Title);
    } else {
        const QSignalBlocker quiet(ui->memoPayee);
        ui->memoPayee->clear();
        PayeeTextIndicators = TRequisites();
        PayeeForm->Fill(TRequisites());
        ui->edtCourtName->clear();
        if (isVisible())
            ui->memoPayee->setFocus();
    }
}

void TfrmPayment::PayeePasted()
{
    const TRecognisedRequisites recognised = RecogniseRequisites(ui->memoPayee->toPlainText(), TRequisitesKind::Payee);
    // The indicators the court's text gives go to their fields in the payment, as the court's.
    PayeeTextIndicators = TRequisites();
    for (const TRequisiteField field : IndicatorFormFields) {
        if (!recognised.Requisites.Has(field))
            continue;
        PayeeTextIndicators.Set(field, recognised.Requisites[field].Written);
        if (auto *edit = findChild<QLineEdit *>(QStringLiteral("edt") + RequisiteFieldKey(field)))
            edit->setText(recognised.Requisites[field].Written.trimmed());
    }
    PayeeForm->Fill(recognised);
}

void TfrmPayment::PayerPasted()
{
    OrganisationForm->Fill(RecogniseRequisites(ui->memoPayer->toPlainText(), TRequisitesKind::PayerOrganisation));
}

void TfrmPayment::PayerKindChanged()
{
    const bool organisation = ui->rbtOrganisation->isChecked();
    ui->pnlPerson->setVisible(!organisation);
    ui->pnlOrganisation->setVisible(organisation);
    ui->btnSaveOrder->setVisible(organisation);
    Recompute();
}

void TfrmPayment::Start(const TPaymentStart &start)
{
    ui->edtSum->setText(start.Sum);
    ui->memoPurpose->setPlainText(start.Purpose);
}

void TfrmPayment::Recompute()
{
    if (FFilling)
        return;
    auto *indicators = findChild<TRequisitesForm *>(QStringLiteral("IndicatorsForm"));
    FDraft.Payee = PayeeForm->Requisites();
    FDraft.PayeeFaults = PayeeForm->Faults();
    FDraft.GivenIndicators = TRequisites();
    const TRequisites typed = indicators->Requisites();
    for (const TRequisiteField field : IndicatorFormFields) {
        // A value as the court's text gave it is the court's; one typed over it is the person's.
        if (PayeeTextIndicators.Has(field) && PayeeTextIndicators.Value(field) == typed.Value(field))
            FDraft.Payee.Set(field, PayeeTextIndicators[field].Written);
        else if (typed.Has(field))
            FDraft.GivenIndicators.Set(field, typed[field].Written);
    }
    FDraft.IndicatorFaults = indicators->Faults();
    FDraft.Organisation = ui->rbtOrganisation->isChecked();
    const TRequisites person = PersonForm->Requisites();
    FDraft.Person = {person.Value(F::Name), person.Value(F::Address), person.Value(F::INN)};
    FDraft.PersonFaults = PersonForm->Faults();
    FDraft.OrganisationBlock = OrganisationForm->Requisites();
    FDraft.OrganisationFaults = OrganisationForm->Faults();
    FDraft.Sum = ui->edtSum->text();
    FDraft.Purpose = ui->memoPurpose->toPlainText();
    FOutcome = Evaluate(FDraft);

    SetMark(ui->lblSumMark, ui->edtSum->accessibleName(), FOutcome.SumFault, FOutcome.SumKopecks.has_value());
    const int limit = PaymentQrMaxLength(QStringLiteral("Purpose"));
    const qsizetype length = FDraft.Purpose.simplified().size();
    ui->lblPurposeLength->setText(QStringLiteral("%1 из %2 знаков, которые вмещает QR-код%3")
                                      .arg(length)
                                      .arg(limit)
                                      .arg(length > limit ? QStringLiteral(": длиннее будет сокращено по слову") : QString()));
    ui->lblPurposeLength->setAccessibleName(ui->lblPurposeLength->text());
    const QString notice = BudgetIndicatorsNotice(FOutcome.Indicators);
    if (ui->lblIndicatorsNotice->text() != notice) {
        ui->lblIndicatorsNotice->setText(notice);
        ui->lblIndicatorsNotice->setAccessibleName(notice);
    }

    const bool ready = FOutcome.Ready();
    if (ready && FOutcome.Qr.Text != FShownText) {
        FShownText = FOutcome.Qr.Text;
        FMatrix = MakeQrMatrix(FShownText.toUtf8().toStdString());
        ui->qrvCode->SetMatrix(FMatrix);
    } else if (!ready && !FShownText.isEmpty()) {
        FShownText.clear();
        FMatrix = TQrMatrix();
        ui->qrvCode->SetMatrix(FMatrix);
    }
    const QString held = ready ? QString() : QStringLiteral("Пока не готово: ") + FOutcome.HeldBack;
    if (ui->lblHeldBack->text() != held) {
        ui->lblHeldBack->setText(held);
        ui->lblHeldBack->setAccessibleName(held.isEmpty() ? QStringLiteral("Все поля проверены") : held);
    }
    const QString check = PaymentCheckText(FDraft, FOutcome);
    if (ui->lblCheck->text() != check) {
        ui->lblCheck->setText(check);
        ui->lblCheck->setAccessibleName(check.isEmpty() ? QStringLiteral("Проверьте перед оплатой") : check);
    }
    const QString notes = ready ? FOutcome.Qr.Notes.join(QLatin1Char('\n')) : QString();
    if (ui->lblQrNotes->text() != notes) {
        ui->lblQrNotes->setText(notes);
        ui->lblQrNotes->setAccessibleName(notes.isEmpty() ? QStringLiteral("Замечаний к QR-коду нет") : notes);
    }
    ui->qrvCode->setAccessibleDescription(ready ? FShownText : held);

    for (QPushButton *button : {ui->btnCopyQr, ui->btnSaveQr, ui->btnPrintReceipt, ui->btnSaveReceipt})
        button->setEnabled(ready);
    ui->btnSaveOrder->setEnabled(ready && FDraft.Organisation && PayeeForm->Passes() && OrganisationForm->Passes());
    ui->btnSaveCourt->setEnabled(PayeeForm->Passes());
    if (ready != FReady) {
        FReady = ready;
        Q_EMIT ReadinessChanged(ready);
    }
}

void TfrmPayment::btnSaveCourtClick()
{
    if (!PayeeForm->Passes())
        return;
    QString title = ui->edtCourtName->text().simplified();
    if (title.isEmpty()) {
        ShowErrorBox(QStringLiteral("Назовите суд, под этим названием он появится в списке"), this);
        ui->edtCourtName->setFocus();
        return;
    }
    TSavedCourt court{title, FDraft.Payee};
    for (const TRequisiteField field : IndicatorFormFields)
        court.Payee[field] = {};
    SavedCourts::Save(court); // a failure is the guard's one box; the fields stay
    FCourts = SavedCourts::Read();
    ui->lblCourtsNote->setText(FCourts.Damaged);
    ui->lblCourtsNote->setVisible(!FCourts.Damaged.isEmpty());
    FillCourts(SavedCourts::Parse(SavedCourts::Compose(court)).Title);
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
    const TQrMatrix matrix = FMatrix;
    SaveTo(QStringLiteral("Сохранить QR-код"), QStringLiteral("QR-код госпошлины.png"),
           QStringLiteral("Изображение PNG (*.png);;Рисунок SVG (*.svg)"), [&](QIODevice &out, const QString &fileName) {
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
    if (!FOutcome.Ready() || !FDraft.Organisation || !OrganisationForm->Passes())
        return;
    const QDate today = QDate::currentDate();
    const TPaymentOrder order = PaymentOrderOf(FDraft, FOutcome, today);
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

void TfrmPayment::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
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
    payer.FullName = ui->edtPersonName->text();
    payer.Address = ui->edtPersonAddress->text();
    payer.INN = ui->edtPersonINN->text();
    payer.OrganisationBlock = FDraft.OrganisationBlock;
    payer.Indicators = FDraft.GivenIndicators;
    PayerMemory::Write(payer);
}

void TfrmPayment::hideEvent(QHideEvent *event)
{
    RunGuarded(this, [this] { RememberPayer(); });
    QDialog::hideEvent(event);
}
