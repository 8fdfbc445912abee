/*
 * Turns the options of a payment into a QR text and, as asked, a QR picture, a PDF receipt and a
 * bank-client order file. Pay() checks the sum and loads and checks the requisites before it
 * writes anything, and one request then feeds all the outputs, so they agree on payee, sum,
 * purpose and indicators. The QR text goes to standard output last, once the files are written.
 * The result is 0 on success and 2 on a failure, whose message goes out as an error.
 */
#include "cli/PayCommand.h"

#include "cli/Diagnostics.h"
#include "cli/OffscreenGui.h"
#include "batchrun/OutputFile.h"
#include "cli/RequisitesFile.h"
#include "paydocs/PrintedQr.h"
#include "paydocs/QrDrawing.h"
#include "paydocs/ReceiptPage.h"
#include "payments/BankClientFile.h"
#include "payments/PaymentQrText.h"
#include "payments/PaymentSum.h"
#include "payments/RequisiteChecks.h"
#include "wording/PaymentPurpose.h"

#include <QDateTime>

#include <cstdio>

namespace {

constexpr int QrPixelsPerModule = 8;

QString FromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// File names are decoded in the locale's encoding, unlike the texts, which are UTF-8. Here the
// decoded name serves only to test the suffix; the file is opened by the original bytes.
QString FileName(const std::string &name)
{
    return QString::fromLocal8Bit(name.data(), qsizetype(name.size()));
}

// The chain stops at the first failure, so Commit() is reached only when `write` returned true. A
// callback must therefore return false for incomplete output.
template <class F>
bool WriteFile(const std::string &name, F write)
{
    TOutputFile file(name);
    if (!file.Open() || !write(file.Device()) || !file.Commit()) {
        PrintError(file.Error());
        return false;
    }
    return true;
}

bool WriteQr(const std::string &name, const QString &text)
{
    // The matrix is made before the file is opened, so a text that is too long leaves the output
    // file untouched.
    const TQrMatrix matrix = MakeQrMatrix(text.toUtf8().toStdString());
    if (matrix.Empty()) {
        PrintError(std::string_view("текст QR-кода длиннее, чем вмещает один QR-код"));
        return false;
    }
    // A name without the .svg suffix gets PNG, whatever its own suffix: code.SVG is SVG, code.png
    // and code are both PNG.
    const bool svg = FileName(name).endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
    return WriteFile(name, [&](QIODevice &out) {
        if (svg)
            return out.write(QrSvg(matrix)) >= 0;
        return QrImage(matrix, QrPixelsPerModule).save(&out, "PNG");
    });
}

// True when at least one indicator has a source other than Default. Pay() uses it to decide
// whether the notice about the indicators concerns the QR code and the receipt.
bool IndicatorsCarried(const TBudgetIndicators &indicators)
{
    for (const TBudgetIndicator &item : indicators.Items)
        if (item.Source != TIndicatorSource::Default)
            return true;
    return false;
}

} // namespace

int Pay(const TPaymentOptions &options)
{
    const std::optional<qint64> sum = ReadSumKopecks(FromUtf8(options.Sum));
    if (!sum) {
        PrintError("сумма «" + options.Sum + "»: нужны рубли больше нуля, не более двух знаков копеек (11500, 11 500,50)");
        return 2;
    }
    if (options.PayeeFile == "-" && options.PayerRequisitesFile == "-") {
        PrintError(std::string_view("стандартный ввод читается один раз: реквизиты получателя и плательщика не могут оба быть «-»"));
        return 2;
    }
    const std::optional<TRequisites> payee = LoadRequisites(options.PayeeFile, TRequisitesKind::Payee);
    if (!payee)
        return 2;

    TPayerPerson payer;
    // An absent name or address becomes an empty string. simplified() trims the ends and turns
    // inner runs of whitespace, line breaks included, into single spaces.
    payer.FullName = FromUtf8(options.PayerName.value_or(std::string())).simplified();
    payer.Address = FromUtf8(options.PayerAddress.value_or(std::string())).simplified();
    if (options.PayerInn) {
        const QString written = FromUtf8(*options.PayerInn);
        const TRequisiteFaults faults =
            CheckRequisiteField(TRequisitesKind::PayerPerson, TRequisiteField::INN, written);
        // All faults are printed before the decision, so the person sees them together; warnings
        // alone do not stop the payment.
        for (const TRequisiteFault &fault : faults)
            fault.Severity == TFaultSeverity::Error ? PrintError(fault.Message) : PrintWarning(fault.Message);
        if (HasErrors(faults))
            return 2;
        // Normalised only after the check of the text as written has passed.
        payer.INN = NormaliseRequisite(TRequisiteField::INN, written);
    }
    std::optional<TRequisites> payerOrganisation;
    if (!options.PayerRequisitesFile.empty()) {
        // Loaded before any output is written, so bad payer requisites leave no QR picture or
        // receipt behind.
        payerOrganisation = LoadRequisites(options.PayerRequisitesFile, TRequisitesKind::PayerOrganisation);
        if (!payerOrganisation)
            return 2;
    }

    TPaymentQrRequest request;
    request.Payee = *payee;
    request.SumKopecks = *sum;
    request.Purpose = options.Purpose ? FromUtf8(*options.Purpose).simplified() : DefaultPaymentPurpose();
    request.Indicators = ResolveBudgetIndicators(*payee, TRequisites());
    request.Payer = payer;
    // Composed even when no QR file is asked for: the receipt and standard output use the text
    // too, and its errors stop the order file as well.
    const TPaymentQrText qr = ComposePrintableQrText(request);
    for (const QString &problem : qr.Errors)
        PrintError(problem);
    if (!qr.Errors.isEmpty())
        return 2;
    for (const QString &note : qr.Notes)
        PrintWarning(note);

    if (!options.QrFile.empty() && !WriteQr(options.QrFile, qr.Text))
        return 2;
    if (!options.ReceiptFile.empty()) {
        // Has to be created before the receipt is drawn and live until WriteFile() returns,
        // because the PDF is painted inside the callback. The QR picture above is written without
        // it.
        const TOffscreenGui gui;
        TReceipt receipt;
        receipt.Payee = *payee;
        receipt.Payer = payer;
        receipt.SumKopecks = *sum;
        receipt.Purpose = request.Purpose;
        receipt.Indicators = request.Indicators;
        receipt.QrText = qr.Text;
        receipt.Checked = QDate::currentDate();
        if (!WriteFile(options.ReceiptFile, [&](QIODevice &out) { return WriteReceiptPdf(receipt, out); }))
            return 2;
    }
    // The payer's requisites, not the name of the orders file, decide whether an order is written.
    if (payerOrganisation) {
        TPaymentOrder order;
        order.Date = options.Date ? QDate::fromString(FromUtf8(*options.Date), QStringLiteral("dd.MM.yyyy"))
                                  : QDate::currentDate();
        order.SumKopecks = *sum;
        order.Payer = PayerOrganisationFrom(*payerOrganisation);
        order.Payee = *payee;
        order.Purpose = request.Purpose;
        order.Indicators = request.Indicators;
        TBankClientHeader header;
        header.Sender = QStringLiteral("gosposhlina-duty");
        header.Created = QDateTime::currentDateTime();
        // The file holds one order, so its period is that single day: with Date 05.03.2025 both
        // ends are 05.03.2025, while Created stays the present moment.
        header.PeriodStart = header.PeriodEnd = order.Date;
        header.PayerAccount = order.Payer.Account;
        QStringList notes;
        // Finish() comes after the order and Ok() after both, so a failure in either keeps the
        // file from being committed. The notes are carried out by reference and printed only once
        // the file is in place.
        if (!WriteFile(options.OrdersFile, [&](QIODevice &out) {
                TBankClientWriter writer(out, header, options.FirstNumber);
                notes = writer.Write(order);
                writer.Finish();
                return writer.Ok();
            }))
            return 2;
        for (const QString &note : notes)
            PrintWarning(note);
    }
    // The payment order always carries fields 101 and 106–109; the QR code and
    // the receipt only when the court's requisites have them.
    if (payerOrganisation || IndicatorsCarried(request.Indicators))
        PrintWarning(BudgetIndicatorsNotice(request.Indicators));

    // Written as raw UTF-8 bytes with one newline, without conversion to the locale's encoding.
    // Warnings and errors go through Diagnostics instead, so a script can take this output as the
    // QR text alone.
    const QByteArray line = qr.Text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
    return 0;
}
