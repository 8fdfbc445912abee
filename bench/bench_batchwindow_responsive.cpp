// Milliseconds from a key press or a click to the batch window's answer while
// it computes a register of a million rows (or the number given as the first
// argument) on its own thread. A thread of this program posts an input every
// 10 ms, stamped when it was posted; it queues behind whatever the window's
// thread is doing, the counters' timer and the progress bar included; the
// window's thread then presses the key (Down or Up in the table: its current
// row moves) or clicks a row (it becomes the selection), and the time is taken
// once the table has handled it. The run's own time and
// rows per second are printed beside them.
#include "app/uMain.h"
#include "batchwindow/BatchOpener.h"
#include "batchwindow/uBatch.h"
#include "Stats.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#ifdef __linux__
#include <sched.h>
#endif
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

QElapsedTimer Clock;

// What a person does, posted from another thread at a steady pace and
// stamped with the time it was posted. Qt's input events may be made on the
// window's thread alone, so the key or the click itself is made there when
// this comes out of the queue: the time it waited there is the time the
// window's thread was busy with something else.
class TStampedInput : public QEvent {
public:
    static inline const QEvent::Type Kind = QEvent::Type(QEvent::registerEventType());
    explicit TStampedInput(bool key) : QEvent(Kind), Key(key), Posted(Clock.nsecsElapsed()) {}
    bool Key;
    qint64 Posted;
};

// Answers each input with the key or the click in the table, and takes the
// time once the table has handled it.
class TAnswerClock : public QObject {
public:
    explicit TAnswerClock(QTableView *table) : Table(table) {}

    bool event(QEvent *event) override
    {
        if (event->type() != TStampedInput::Kind)
            return QObject::event(event);
        const auto *input = static_cast<TStampedInput *>(event);
        if (input->Key) {
            QTest::keyClick(Table, ++Presses % 2 ? Qt::Key_Down : Qt::Key_Up);
        } else {
            const QRect row = Table->visualRect(Table->model()->index(Presses % 5, 1));
            QTest::mouseClick(Table->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        }
        const double ms = double(Clock.nsecsElapsed() - input->Posted) / 1e6;
        (input->Key ? Keys : Clicks).push_back(ms);
        return true;
    }

    QTableView *Table;
    int Presses = 0;
    std::vector<double> Keys, Clicks;
};

int Processors()
{
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return CPU_COUNT(&set);
#endif
    return int(std::thread::hardware_concurrency());
}

void Print(const char *what, const std::vector<double> &ms)
{
    if (ms.empty()) {
        std::printf("%s: none answered\n", what);
        return;
    }
    int late = 0;
    for (double m : ms)
        late += m > 50 ? 1 : 0;
    std::printf("%s: %zu, median %.2f ms, p99 %.2f ms, max %.2f ms, %d over 50 ms\n", what, ms.size(), Median(ms),
                Percentile(ms, 0.99), Percentile(ms, 1.0), late);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("HOME", "/tmp/gosposhlina-bench-home");
    QApplication app(argc, argv);
    InitApplication(app);
    const long rows = argc > 1 ? std::atol(argv[1]) : 1'000'000;

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("реестр.csv"));
    {
        // A register as an office saves it from a spreadsheet: ';', windows-1251
        // words in a cell of its own, one row in fifty with a bad amount.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        QByteArray bytes = "N;court;payer;demands;note\r\n";
        for (long i = 1; i <= rows; ++i) {
            bytes += QByteArray::number(qlonglong(i)) + ";general;" + (i % 3 ? "individual" : "organisation") + ";claim="
                     + (i % 50 ? QByteArray::number(qlonglong(1000 + i * 37 % 900000)) : QByteArray("x")) + ";\xC4\xEE\xEB\xE6\xED\xE8\xEA\r\n";
            if (bytes.size() > (1 << 22)) {
                file.write(bytes);
                bytes.clear();
            }
        }
        file.write(bytes);
    }

    auto window = std::make_unique<TfrmMain>();
    frmMain = window.get();
    window->show();
    TfrmBatch *batch = OpenBatchWindow(window.get());
    if (!QTest::qWaitForWindowExposed(batch) || !batch->OpenFile(path))
        return 1;
    auto *table = batch->findChild<QTableView *>(QStringLiteral("tblRows"));
    table->setFocus();
    TAnswerClock answers(table);
    QSignalSpy ended(batch, &TfrmBatch::RunEnded);

    Clock.start();
    QElapsedTimer run;
    run.start();
    batch->btnRunClick();
    std::atomic<bool> over{false};
    // Every 20 ms a key, every 20 ms a click between them, until the run is over.
    std::thread poster([&] {
        for (int i = 0; !over.load(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            QCoreApplication::postEvent(&answers, new TStampedInput(i % 2 == 0));
        }
    });
    // Until the table shows every row, and a little longer: the results put in
    // place of the first rows are timed too.
    while (ended.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double seconds = double(run.nsecsElapsed()) / 1e9;
    QTest::qWait(200);
    over = true;
    poster.join();
    QCoreApplication::processEvents();

    const TBatchTotals totals = batch->LastRun()->Totals();
    std::printf("platform %s, %d processors for this program\n", qPrintable(QGuiApplication::platformName()),
                Processors());
    std::printf("run to the table of results: %lld rows (%lld computed, %lld errors) in %.2f s, %.0f rows/s\n", totals.Rows, totals.Computed,
                totals.Errors, seconds, double(totals.Rows) / seconds);
    Print("key (Down/Up in the table) answered", answers.Keys);
    Print("click (a row of the table) answered", answers.Clicks);
    frmMain = nullptr;
    return totals.Rows == rows ? 0 : 1;
}
