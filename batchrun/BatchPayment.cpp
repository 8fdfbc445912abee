/*
 * Turns a batch's rows, one at a time, into QR texts and, when an orders file was named, into
 * orders in that file. Make fills a request and an order with what the whole batch shares,
 * FindColumns and SetPurposeTemplate say where a row's own values lie, and Row then overwrites the
 * changing parts of those two objects row after row. Finish has to follow the last Row, since it
 * closes the orders file and puts it in place.
 */
#include "batchrun/BatchPayment.h"

#include "batch/BatchColumns.h"
#include "payments/RequisiteChecks.h"
#include "wording/PaymentPurpose.h"

#include <QDateTime>

namespace {

using F = TRequisiteField;

// A batch of a million rows may shorten a million purposes; the person reads a screenful.
constexpr qsizetype NotesAtMost = 20;

std::string_view Trimmed(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// Faults of any other severity are passed over, so a field that has just those gives an empty
// string and the row goes on.
QString FirstError(const TRequisiteFaults &faults)
{
    for (const TRequisiteFault &fault : faults)
        if (fault.Severity == TFaultSeverity::Error)
            return fault.Message;
    return {};
}

} // namespace

std::unique_ptr<TBatchPayment> TBatchPayment::Make(const TRequisites &payee, const TRequisites &payer,
                                                   const std::string &ordersFile, long long firstNumber,
                                                   std::string &error)
{
    std::unique_ptr<TBatchPayment> batch(new TBatchPayment);
    batch->Payee = payee;
    batch->Indicators = ResolveBudgetIndicators(batch->Payee, TRequisites());
    batch->Request.Payee = batch->Payee;
    batch->Request.Indicators = batch->Indicators;
    batch->Today = QDate::currentDate();
    // Without an orders file WithOrders stays false, and Row and Finish then leave OrdersFile and
    // Orders alone, both being null.
    if (ordersFile.empty())
        return batch;

    batch->WithOrders = true;
    batch->Order.Payer = PayerOrganisationFrom(payer);
    batch->Order.Payee = batch->Payee;
    batch->Order.Indicators = batch->Indicators;
    batch->Order.Date = batch->Today;
    batch->OrdersFile = std::make_unique<TOutputFile>(ordersFile);
    if (!batch->OrdersFile->Open()) {
        error = batch->OrdersFile->Error();
        return nullptr;
    }
    TBankClientHeader header;
    header.Sender = QStringLiteral("gosposhlina-duty");
    header.Created = QDateTime::currentDateTime();
    header.PeriodStart = header.PeriodEnd = batch->Today;
    header.PayerAccount = batch->Order.Payer.Account;
    // The writer is given the file's device, so the file has to outlive it: OrdersFile is declared
    // before Orders in the class and is therefore destroyed after it.
    batch->Orders = std::make_unique<TBankClientWriter>(batch->OrdersFile->Device(), header, firstNumber);
    return batch;
}

void TBatchPayment::FindColumns(const std::vector<std::string> &names)
{
    std::vector<QString> header;
    for (const std::string &name : names)
        header.push_back(QString::fromStdString(name));
    const TBatchColumns found = FindBatchColumns(header);
    Columns.Oktmo = found[TBatchColumn::Oktmo];
    Columns.Kbk = found[TBatchColumn::Kbk];
    Columns.Purpose = found[TBatchColumn::Purpose];
    Columns.PayerName = found[TBatchColumn::PayerName];
    Columns.PayerInn = found[TBatchColumn::PayerInn];
    Columns.PayerAddress = found[TBatchColumn::PayerAddress];
}

QString TBatchPayment::Cell(const std::vector<std::string> &row, std::size_t column, const TInputEncoding &encoding)
{
    // None is the largest size_t, so a column the header lacks falls out here together with a row
    // too short to reach its column.
    if (column >= row.size())
        return {};
    const std::string_view cell = Trimmed(encoding.Utf8(row[column], Scratch));
    return QString::fromUtf8(cell.data(), qsizetype(cell.size()));
}

// Once the list is full, MoreNotes counts occurrences and not different texts: with 20 notes kept,
// a new one met on three rows adds 3.
void TBatchPayment::Note(const QString &note)
{
    if (DistinctNotes.contains(note))
        return;
    if (DistinctNotes.size() < NotesAtMost)
        DistinctNotes << note;
    else
        ++MoreNotes;
}

std::string TBatchPayment::Row(const std::vector<std::string> &row, const TInputEncoding &encoding,
                               std::int64_t roubles, std::string &qr)
{
    qr.clear();
    LastOrderNumber = 0;
    // Nothing to pay, nothing to scan: a code without a sum would invite a wrong one.
    if (roubles <= 0)
        return {};
    TPaymentQrRequest &request = Request;
    // The request still holds the previous row's values, so a blank cell has to put the batch's
    // own OKTMO or KBK back; otherwise one court's code would pass to the next row.
    for (const auto &[column, field] : {std::pair{Columns.Oktmo, F::OKTMO}, std::pair{Columns.Kbk, F::CBC}}) {
        const QString written = Cell(row, column, encoding);
        if (written.isEmpty()) {
            request.Payee[field] = Payee[field];
            continue;
        }
        if (const QString error = FirstError(CheckRequisiteField(TRequisitesKind::Payee, field, written)); !error.isEmpty())
            return error.toStdString();
        request.Payee.Set(field, written);
    }
    const QString inn = Cell(row, Columns.PayerInn, encoding);
    request.Payer.INN.clear();
    if (!inn.isEmpty()) {
        if (const QString error = FirstError(CheckRequisiteField(TRequisitesKind::PayerPerson, F::INN, inn)); !error.isEmpty())
            return error.toStdString();
        request.Payer.INN = NormaliseRequisite(F::INN, inn);
    }
    // The composer puts the name and the address in one line of single spaces.
    request.Payer.FullName = Cell(row, Columns.PayerName, encoding);
    request.Payer.Address = Cell(row, Columns.PayerAddress, encoding);
    request.Purpose = Cell(row, Columns.Purpose, encoding).simplified();
    if (request.Purpose.isEmpty() && !Template.Empty()) {
        // The court finds the application by these words: cut, they would name another.
        for (const std::size_t column : Template.Columns()) {
            // TemplateCells is indexed by the file's column numbers: a template using columns 2
            // and 5 grows it to 6 entries, and those it does not use stay empty.
            if (TemplateCells.size() <= column)
                TemplateCells.resize(column + 1);
            TemplateCells[column] = Cell(row, column, encoding);
        }
        request.Purpose = Template.Fill(TemplateCells);
        if (const QString tooLong = PurposeTooLong(request.Purpose); !tooLong.isEmpty())
            return tooLong.toStdString();
    }
    if (request.Purpose.isEmpty())
        request.Purpose = DefaultPaymentPurpose();
    request.SumKopecks = roubles * 100;

    const TPaymentQrText text = ComposePaymentQrText(request);
    // Leaving before the order is written means that a row refused a QR text takes no order number
    // either.
    if (!text.Errors.isEmpty())
        return text.Errors.join(QStringLiteral("; ")).toStdString();
    for (const QString &note : text.Notes)
        Note(note);
    qr = text.Text.toStdString();

    if (WithOrders) {
        Order.SumKopecks = request.SumKopecks;
        Order.Payee[F::OKTMO] = request.Payee[F::OKTMO];
        Order.Payee[F::CBC] = request.Payee[F::CBC];
        Order.Purpose = request.Purpose;
        // Read before Write, while it is still the number this order is about to take.
        LastOrderNumber = Orders->NextNumber();
        for (const QString &note : Orders->Write(Order))
            Note(note);
    }
    return {};
}

bool TBatchPayment::Finish(std::string &error)
{
    if (!WithOrders)
        return true;
    Orders->Finish();
    // A writer that failed ends the condition before Commit, so its orders file is not put in
    // place.
    if (!Orders->Ok() || !OrdersFile->Commit()) {
        error = OrdersFile->Error();
        return false;
    }
    return true;
}

QStringList TBatchPayment::Notes() const
{
    QStringList notes = DistinctNotes;
    if (MoreNotes > 0)
        notes << QStringLiteral("и ещё замечаний: %1").arg(MoreNotes);
    // The indicators' notice is added when an orders file was asked for, or when at least one
    // indicator came from somewhere other than its default.
    bool carried = WithOrders;
    for (const TBudgetIndicator &item : Indicators.Items)
        carried = carried || item.Source != TIndicatorSource::Default;
    if (carried)
        notes << BudgetIndicatorsNotice(Indicators);
    return notes;
}
