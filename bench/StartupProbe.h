#pragma once
// Shared by the two start-up benchmarks: on the window's first paint, print
// the time since the launcher's timestamp (BENCH_LAUNCH_NS, CLOCK_REALTIME)
// and the resident memory, then quit.

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

class TStartupProbe : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !Reported) {
            Reported = true;
            QTimer::singleShot(0, [] { Report(); QApplication::quit(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void Report()
    {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const long long nowNs = (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
        const long long launchNs = qEnvironmentVariable("BENCH_LAUNCH_NS").toLongLong();
        long rssKb = 0;
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray &line : status.readAll().split('\n'))
                if (line.startsWith("VmRSS:"))
                    rssKb = line.mid(6).trimmed().split(' ').first().toLong();
        // BENCH_SMAPS names a file for the memory map at that moment, to tell what the RSS is made of.
        if (const QString path = qEnvironmentVariable("BENCH_SMAPS"); !path.isEmpty()) {
            QFile map(QStringLiteral("/proc/self/smaps")), copy(path);
            if (map.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
                copy.write(map.readAll());
        }
        std::printf("%.2f ms %ld KiB\n", double(nowNs - launchNs) / 1e6, rssKb);
        std::fflush(stdout);
    }
    bool Reported = false;
};
