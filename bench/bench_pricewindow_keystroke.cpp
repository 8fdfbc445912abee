// Microseconds from one key in the claim-price window to its results redrawn,
// with 200 payments in the table over ten years of delay: a digit typed and
// taken back at the end of the debt (the rows checked, the claim computed
// again, the periods' table, the totals, the duty and the settings' values
// renewed), each key followed by the repaint it schedules.
// The CPU time beside the wall clock is the figure to compare on a shared machine.
#include "app/uMain.h"
#include "pricewindow/PaymentsModel.h"
#include "pricewindow/PriceOpener.h"
#include "pricewindow/uPrice.h"
#include "Stats.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

int main(int argc, char *argv[])
{
    qputenv("HOME", "/tmp/gosposhlina-bench-home");
    QApplication app(argc, argv);
    InitApplication(app);
    auto window = std::make_unique<TfrmMain>();
    frmMain = window.get();
    window->show();
    TfrmPrice *price = OpenPriceWindow(window.get(), {QStringLiteral("10000000"), {}, false, {}});
    if (!QTest::qWaitForWindowExposed(price))
        return 1;
    const auto set = [price](const char *name, const QString &text) {
        price->findChild<QLineEdit *>(QString::fromLatin1(name))->setText(text);
    };
    set("edtDue", QStringLiteral("31.10.2016"));
    set("edtTo", QStringLiteral("31.10.2026"));
    // 200 payments of 10 000, one every 18 days.
    std::vector<TPaymentRow> rows;
    for (int i = 0; i < 200; ++i)
        rows.push_back({TPaymentKind::Payment, QDate(2016, 11, 15).addDays(18 * i).toString(QStringLiteral("dd.MM.yyyy")),
                        QStringLiteral("10 000,00")});
    price->Payments()->SetRows(rows);
    if (!price->Outcome().Ready || price->Payments()->Faults() != 0) {
        std::printf("not computed: %s\n", qPrintable(price->Outcome().Held));
        return 1;
    }
    auto *debt = price->findChild<QLineEdit *>(QStringLiteral("edtDebt"));
    debt->setFocus();
    debt->end(false);

    const int rounds = qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 200;
    std::vector<double> wall, cpu;
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        const std::clock_t cpuStart = std::clock();
        timer.start();
        QTest::keyClick(debt, i % 2 ? Qt::Key_Backspace : Qt::Key_5);
        QCoreApplication::processEvents();
        wall.push_back(double(timer.nsecsElapsed()) / 1e3);
        cpu.push_back(double(std::clock() - cpuStart) * 1e6 / CLOCKS_PER_SEC);
    }
    if (!price->Outcome().Ready)
        return 1;
    std::printf("platform %s, %zu periods, %d keys\n", qPrintable(QGuiApplication::platformName()),
                price->Outcome().Sheet.Rows.size(), rounds);
    std::printf("key in the debt, 200 payments: median %.0f us, p90 %.0f us; CPU median %.0f us\n", Median(wall),
                Percentile(wall, 0.9), Median(cpu));
    price->FlushSettings();
    return 0;
}
