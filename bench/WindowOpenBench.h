#pragma once
// Milliseconds from a press of a main-window button to the first paint of the
// window it opens, built on that press. Each round opens it from a new main
// window; round 1 also pays for what the process loads once. Run under any
// platform plugin (offscreen or xcb). The CPU time beside it is the figure to
// compare on a machine others share.
#include "app/uMain.h"
#include "Stats.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

template <class TWindow>
class TFirstPaint : public QObject {
public:
    bool Painted = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<TWindow *>(watched))
            Painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// `opened` tells whether the main window now has the window built.
template <class TWindow>
int RunWindowOpenBench(int argc, char *argv[], const QString &buttonName,
                       const std::function<bool(QWidget *mainWindow)> &opened)
{
    qputenv("HOME", "/tmp/gosposhlina-bench-home");
    QApplication app(argc, argv);
    InitApplication(app);
    TFirstPaint<TWindow> probe;
    app.installEventFilter(&probe);

    const int rounds = 30;
    std::vector<double> toShown, toPainted, cpuToPainted;
    for (int i = 0; i < rounds; ++i) {
        auto window = std::make_unique<TfrmMain>();
        frmMain = window.get();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return 1;
        auto *button = window->findChild<QPushButton *>(buttonName);
        if (!button)
            return 1;
        probe.Painted = false;
        QElapsedTimer timer;
        const std::clock_t cpuStart = std::clock();
        timer.start();
        QTest::mouseClick(button, Qt::LeftButton);
        toShown.push_back(double(timer.nsecsElapsed()) / 1e6);
        while (!probe.Painted && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        toPainted.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpuToPainted.push_back(double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC);
        if (!opened(window.get()) || !probe.Painted)
            return 1;
        frmMain = nullptr;
    }
    std::printf("platform %s, %d rounds\n", qPrintable(QGuiApplication::platformName()), rounds);
    std::printf("press -> window built and shown: first %.1f ms, median %.1f ms, p90 %.1f ms\n", toShown.front(),
                Median(toShown), Percentile(toShown, 0.9));
    std::printf("press -> first paint:            first %.1f ms, median %.1f ms, p90 %.1f ms\n", toPainted.front(),
                Median(toPainted), Percentile(toPainted, 0.9));
    std::printf("press -> first paint, CPU time:  first %.1f ms, median %.1f ms, p90 %.1f ms\n", cpuToPainted.front(),
                Median(cpuToPainted), Percentile(cpuToPainted, 0.9));
    return 0;
}
