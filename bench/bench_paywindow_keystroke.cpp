// Microseconds from one key in the payment window to its marks and QR code
// redrawn: a key at the end of the pasted requisites (the block recognised and
// checked again, the QR text and matrix made again) and a key in the account
// field (the block checked again, the code taken away or made again), each
// key followed by the repaint it schedules.
// The CPU time beside the wall clock is the figure to compare on a shared machine.
#include "app/uMain.h"
#include "paywindow/PaymentOpener.h"
#include "paywindow/uPayment.h"
#include "Stats.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include "RequisitesFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

struct TTimes {
    std::vector<double> Wall, Cpu;
};

template <class Key> void Measure(TTimes &times, Key key)
{
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    const std::clock_t cpuStart = std::clock();
    timer.start();
    key();
    QCoreApplication::processEvents();
    times.Wall.push_back(double(timer.nsecsElapsed()) / 1e3);
    times.Cpu.push_back(double(std::clock() - cpuStart) * 1e6 / CLOCKS_PER_SEC);
}

void Print(const char *what, const TTimes &times)
{
    std::printf("%s: median %.0f us, p90 %.0f us; CPU median %.0f us\n", what, Median(times.Wall),
                Percentile(times.Wall, 0.9), Median(times.Cpu));
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("HOME", "/tmp/gosposhlina-bench-home");
    QApplication app(argc, argv);
    InitApplication(app);
    auto window = std::make_unique<TfrmMain>();
    frmMain = window.get();
    window->show();
    TfrmPayment *pay = OpenPaymentWindow(window.get(), {QStringLiteral("11 500"), QStringLiteral("Государственная пошлина")});
    if (!QTest::qWaitForWindowExposed(pay))
        return 1;
    auto *memo = pay->findChild<QPlainTextEdit *>(QStringLiteral("memoPayee"));
    memo->setPlainText(RequisitesFixture("court-block.txt"));
    if (!pay->Outcome().Ready())
        return 1;
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);

    const int rounds = 200;
    TTimes paste, field;
    for (int i = 0; i < rounds; ++i) {
        // A space and its removal: the text changes, the block stays valid.
        Measure(paste, [&] { QTest::keyClick(memo, i % 2 ? Qt::Key_Backspace : Qt::Key_Space); });
    }
    auto *account = pay->findChild<QLineEdit *>(QStringLiteral("edtPayeePersonalAcc"));
    account->setFocus();
    account->end(false);
    for (int i = 0; i < rounds; ++i) {
        // The last digit off and on again: the code goes and comes back.
        Measure(field, [&] {
            if (i % 2)
                QTest::keyClick(account, Qt::Key_0);
            else
                QTest::keyClick(account, Qt::Key_Backspace);
        });
    }
    if (!pay->Outcome().Ready())
        return 1;
    std::printf("platform %s, %d keys each\n", qPrintable(QGuiApplication::platformName()), rounds);
    Print("key in the paste field -> marks and QR repainted", paste);
    Print("key in the account field -> marks and QR repainted", field);
    frmMain = nullptr;
    return 0;
}
