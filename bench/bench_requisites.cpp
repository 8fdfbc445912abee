// Cost of the payment rules: recognising and checking one court's requisites
// block (goal: 50 µs), one field re-checked as a key is typed, the payment QR
// text composed, and one payment order written to the bank-client text.

#include <benchmark/benchmark.h>

#include "payments/BankClientFile.h"
#include "payments/PaymentQrText.h"
#include "payments/RequisiteChecks.h"
#include "payments/RequisitesRecognition.h"

#include "RequisitesFixture.h"

#include <QBuffer>

namespace {

// Court blocks in three label styles, from the tests' fixtures.
const QString Labelled = RequisitesFixture("court-block.txt");
// These texts are built at static initialisation, before main, so getting them adds nothing to a
// measured loop.
const QString GroupedOneLine = RequisitesFixture("one-line.txt");
const QString Unlabelled = RequisitesFixture("unlabelled-bom.txt");

// Times the whole path from raw text to a list of faults. A block with an error-level fault marks
// the run as failed, so a fixture that is no longer recognised cannot pass for a fast result.
void RecogniseAndCheck(benchmark::State &state, const QString &text)
{
    for (auto _ : state) {
        const TRecognisedRequisites r = RecogniseRequisites(text, TRequisitesKind::Payee);
        const TRequisiteFaults faults = CheckRequisites(r);
        if (HasErrors(faults))
            state.SkipWithError("the block did not pass");
        // Using the result keeps the optimiser from dropping the work as dead code.
        benchmark::DoNotOptimize(faults.data());
    }
}

void BM_RecogniseAndCheck_Labelled(benchmark::State &state) { RecogniseAndCheck(state, Labelled); }
void BM_RecogniseAndCheck_GroupedOneLine(benchmark::State &state) { RecogniseAndCheck(state, GroupedOneLine); }
void BM_RecogniseAndCheck_Unlabelled(benchmark::State &state) { RecogniseAndCheck(state, Unlabelled); }

void BM_CheckOneField(benchmark::State &state)
{
    // The court block's own account and БИК, the account typed in groups of four.
    const TRequisites payee = RecogniseRequisites(Labelled, TRequisitesKind::Payee).Requisites;
    QString account = payee.Value(TRequisiteField::CorrespAcc);
    for (qsizetype at = account.size() - 4; at > 0; at -= 4)
        account.insert(at, QLatin1Char(' '));
    const QString bic = payee.Value(TRequisiteField::BIC);
    for (auto _ : state) {
        const TRequisiteFaults faults =
            CheckRequisiteField(TRequisitesKind::Payee, TRequisiteField::CorrespAcc, account, bic);
        benchmark::DoNotOptimize(faults.data());
    }
}

// The payee comes from a full recognition of the labelled block, which makes this call costly; the
// benchmarks make it before their loops. The sum, 1150000 kopecks, is 11 500 roubles.
TPaymentQrRequest Request()
{
    TPaymentQrRequest request;
    request.Payee = RecogniseRequisites(Labelled, TRequisitesKind::Payee).Requisites;
    request.SumKopecks = 1150000;
    request.Purpose = QStringLiteral("Государственная пошлина за подачу искового заявления в суд общей юрисдикции");
    request.Payer = {QStringLiteral("Иванов Иван Иванович"), QStringLiteral("300041, г. Тула, ул. Ленина, д. 1"),
                     QStringLiteral("500100732259")};
    return request;
}

void BM_ComposeQrText(benchmark::State &state)
{
    const TPaymentQrRequest request = Request();
    for (auto _ : state) {
        const TPaymentQrText qr = ComposePaymentQrText(request);
        benchmark::DoNotOptimize(qr.Text.data());
    }
}

// Discards what it is given, as /dev/null would, without a system call.
class TNullDevice : public QIODevice {
protected:
    qint64 readData(char *, qint64) override { return -1; }
    // Claiming the full length makes QIODevice take the write as complete.
    qint64 writeData(const char *, qint64 len) override { return len; }
};

void BM_WritePaymentOrder(benchmark::State &state)
{
    // The device is opened before the writer gets it, and one writer serves all iterations, so the
    // loop times an order without the set-up.
    TNullDevice device;
    device.open(QIODevice::WriteOnly);
    TBankClientWriter writer(device, TBankClientHeader());
    TPaymentOrder order;
    order.Payee = Request().Payee;
    order.SumKopecks = 1150000;
    order.Purpose = Request().Purpose;
    order.Date = QDate(2026, 4, 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(writer.Write(order));
    // One order per iteration, so the report also gives orders per second.
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_RecogniseAndCheck_Labelled);
BENCHMARK(BM_RecogniseAndCheck_GroupedOneLine);
BENCHMARK(BM_RecogniseAndCheck_Unlabelled);
BENCHMARK(BM_CheckOneField);
BENCHMARK(BM_ComposeQrText);
BENCHMARK(BM_WritePaymentOrder);
BENCHMARK_MAIN();
