// Any bytes as a requisites file, read as a payee's, a person's and an
// organisation's block. Nothing may crash or hang. Every field reported keeps
// text that stands in the input and its normalised form; the block's checks of
// a field are the field's own checks, so a field the block passes passes alone;
// an ambiguous field names two different values and is left empty. A payee with
// the five mandatory fields makes a QR text that parses back with no separator
// inside a value and no value over its length, and a payment order that reads
// back as one block.
#include "FuzzCheck.h"

#include "payments/BankClientFile.h"
#include "payments/PaymentQrText.h"
#include "payments/RequisiteChecks.h"
#include "payments/RequisitesRecognition.h"
#include "payments/TextDecoding.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>

namespace {

using F = TRequisiteField;

QString SameFieldMessages(const TRequisiteFaults &faults, F field)
{
    QString out;
    for (const TRequisiteFault &f : faults)
        if (f.Field == field)
            out += f.Message + u'\n';
    return out;
}

void CheckBlock(const QString &text, TRequisitesKind kind)
{
    const TRecognisedRequisites r = RecogniseRequisites(text, kind);
    const TRequisites &req = r.Requisites;
    FUZZ_CHECK(req.Kind == kind, "kind");
    const TRequisiteFaults block = CheckRequisites(req);
    for (std::size_t i = 0; i < RequisiteFieldCount; ++i) {
        const F field = F(i);
        if (!req.Has(field))
            continue;
        const TRequisiteValue &v = req[field];
        FUZZ_CHECK(text.contains(v.Written), "written «%s» not in the text", qPrintable(v.Written));
        FUZZ_CHECK(v.Value == NormaliseRequisite(field, v.Written), "value «%s» of «%s»", qPrintable(v.Value),
                   qPrintable(v.Written));
        const TRequisiteFaults alone = CheckRequisiteField(kind, field, v.Written, req[F::BIC].Written);
        FUZZ_CHECK(SameFieldMessages(alone, field) == SameFieldMessages(block, field),
                   "field %zu: alone\n%s\nin the block\n%s", i, qPrintable(SameFieldMessages(alone, field)),
                   qPrintable(SameFieldMessages(block, field)));
    }
    for (const TRequisiteAmbiguity &a : r.Ambiguities) {
        FUZZ_CHECK(a.Written.size() >= 2, "one candidate");
        FUZZ_CHECK(!req.Has(a.Field), "ambiguous field filled");
        for (qsizetype i = 0; i < a.Written.size(); ++i)
            for (qsizetype j = i + 1; j < a.Written.size(); ++j)
                FUZZ_CHECK(NormaliseRequisite(a.Field, a.Written[i]) != NormaliseRequisite(a.Field, a.Written[j]),
                           "the same value twice: «%s»", qPrintable(a.Written[i]));
    }
    if (kind != TRequisitesKind::Payee)
        return;

    TPaymentQrRequest request;
    request.Payee = req;
    request.SumKopecks = 1150000;
    request.Purpose = text.left(300);
    const TPaymentQrText qr = ComposePaymentQrText(request);
    const bool mandatory = req.Has(F::Name) && req.Has(F::PersonalAcc) && req.Has(F::BankName) && req.Has(F::BIC)
                           && req.Has(F::CorrespAcc);
    FUZZ_CHECK(qr.Errors.isEmpty() == !qr.Text.isEmpty(), "text and errors");
    if (!mandatory)
        FUZZ_CHECK(!qr.Errors.isEmpty(), "a QR text without its mandatory fields");
    if (!qr.Text.isEmpty()) {
        const TParsedPaymentQr parsed = ParsePaymentQrText(qr.Text);
        FUZZ_CHECK(parsed.Error.isEmpty(), "%s", qPrintable(parsed.Error));
        FUZZ_CHECK(qsizetype(parsed.Fields.size()) == qr.Text.count(u'|'), "a separator inside a value");
        FUZZ_CHECK(parsed.Fields[0].Key == u"Name" && parsed.Fields[4].Key == u"CorrespAcc", "order");
        for (const TPaymentQrField &f : parsed.Fields) {
            const int limit = PaymentQrMaxLength(f.Key);
            FUZZ_CHECK(limit == 0 || f.Value.size() <= limit, "%s over %d", qPrintable(f.Key), limit);
        }
    }

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TBankClientWriter writer(buffer, TBankClientHeader());
    TPaymentOrder order;
    order.SumKopecks = 100;
    order.Payee = req;
    order.Purpose = text.left(300);
    writer.Write(order);
    writer.Finish();
    const TBankClientFile file = ReadBankClientFile(buffer.data());
    FUZZ_CHECK(file.Error.isEmpty(), "%s", qPrintable(file.Error));
    FUZZ_CHECK(file.Documents.size() == 1, "%zu blocks", file.Documents.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = DecodeText(QByteArrayView(data, qsizetype(size))).Text;
    for (TRequisitesKind kind : {TRequisitesKind::Payee, TRequisitesKind::PayerPerson, TRequisitesKind::PayerOrganisation})
        CheckBlock(text, kind);
    return 0;
}
