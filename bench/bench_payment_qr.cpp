// Cost of a payment QR code: its text composed from checked requisites, its
// modules by libqrencode, the two together (what a payment window does on a
// key in the sum), and the PNG image and SVG text drawn from the modules.

#include <benchmark/benchmark.h>

#include "paydocs/PrintedQr.h"
#include "paydocs/QrDrawing.h"
#include "payments/PaymentQrText.h"
#include "payments/RequisitesRecognition.h"
#include "RequisitesFixture.h"

namespace {


// The example block of a court's page, from the tests' fixtures.
// With `payer`, the person's name, address and ИНН too: the largest symbol a payment makes.
TPaymentQrRequest Request(qint64 kopecks, bool payer = true)
{
    TPaymentQrRequest request;
    TRequisites &payee = request.Payee;
    payee = RecogniseRequisites(RequisitesFixture("court-block.txt"), TRequisitesKind::Payee).Requisites;
    request.SumKopecks = kopecks;
    request.Purpose = QStringLiteral("Государственная пошлина за подачу искового заявления по делу № 2-1234/2026");
    if (payer)
        request.Payer = {QStringLiteral("Иванова Мария Петровна"), QStringLiteral("300041, г. Тула, ул. Ленина, д. 1, кв. 2"),
                         QStringLiteral("500100732259")};
    return request;
}

void QrText(benchmark::State &state)
{
    TPaymentQrRequest request = Request(1150050);
    for (auto _ : state) {
        ++request.SumKopecks; // a different sum each time, as typing gives
        benchmark::DoNotOptimize(ComposePaymentQrText(request));
    }
}
BENCHMARK(QrText);

void QrMatrix(benchmark::State &state)
{
    const std::string text = ComposePaymentQrText(Request(1150050)).Text.toStdString();
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeQrMatrix(text));
}
BENCHMARK(QrMatrix)->Unit(benchmark::kMicrosecond);

// The goal: a QR code's text and matrix within 1 ms. Argument 0: the payee, the
// sum and the purpose; 1: the payer's name, address and ИНН as well.
void QrTextAndMatrix(benchmark::State &state)
{
    TPaymentQrRequest request = Request(1150050, state.range(0) != 0);
    int version = 0;
    for (auto _ : state) {
        ++request.SumKopecks;
        const TPaymentQrText text = ComposePaymentQrText(request);
        const TQrMatrix matrix = MakeQrMatrix(text.Text.toUtf8().toStdString());
        version = matrix.Version;
        benchmark::DoNotOptimize(matrix);
    }
    state.counters["version"] = version;
}
BENCHMARK(QrTextAndMatrix)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same as the payment window and `pay` make it: the text checked against
// the printed size (ComposePrintableQrText) and its symbol, each sum a new text.
void PrintableQrTextAndMatrix(benchmark::State &state)
{
    TPaymentQrRequest request = Request(1150050, state.range(0) != 0);
    int version = 0;
    for (auto _ : state) {
        ++request.SumKopecks;
        const TPaymentQrText text = ComposePrintableQrText(request);
        const TQrMatrix matrix = PrintableQrMatrix(text.Text);
        version = matrix.Version;
        benchmark::DoNotOptimize(matrix);
    }
    state.counters["version"] = version;
}
BENCHMARK(PrintableQrTextAndMatrix)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void QrPngImage(benchmark::State &state)
{
    const TQrMatrix matrix = MakeQrMatrix(ComposePaymentQrText(Request(1150050)).Text.toUtf8().toStdString());
    for (auto _ : state)
        benchmark::DoNotOptimize(QrImage(matrix, 8));
}
BENCHMARK(QrPngImage)->Unit(benchmark::kMicrosecond);

void QrSvgText(benchmark::State &state)
{
    const TQrMatrix matrix = MakeQrMatrix(ComposePaymentQrText(Request(1150050)).Text.toUtf8().toStdString());
    for (auto _ : state)
        benchmark::DoNotOptimize(QrSvg(matrix));
}
BENCHMARK(QrSvgText)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
