#pragma once
// Guards a test against a reader blocked in open() on a FIFO: after a grace
// period it opens the FIFO for writing, which frees such a reader, and notes
// that it had to. The test then fails instead of hanging.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

class TFifoRescue {
public:
    explicit TFifoRescue(const QString &fifo, std::chrono::milliseconds grace = std::chrono::seconds(10))
        : Path(QFile::encodeName(fifo)), Thread([this, grace] { Watch(grace); })
    {
    }
    ~TFifoRescue() { Dismiss(); }

    // Stops watching; true when some reader was blocked and had to be freed.
    bool Dismiss()
    {
        {
            std::lock_guard lock(Mutex);
            Dismissed = true;
        }
        Wake.notify_all();
        if (Thread.joinable())
            Thread.join();
        return Rescued;
    }

private:
    void Watch(std::chrono::milliseconds grace)
    {
        std::unique_lock lock(Mutex);
        if (Wake.wait_for(lock, grace, [this] { return Dismissed; }))
            return;
        // Without a reader this open fails at once (ENXIO); with one it frees it.
        while (!Wake.wait_for(lock, std::chrono::milliseconds(50), [this] { return Dismissed; })) {
            const int fd = ::open(Path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                Rescued = true;
                ::close(fd);
            }
        }
    }

    const QByteArray Path;
    std::mutex Mutex;
    std::condition_variable Wake;
    bool Dismissed = false;
    std::atomic<bool> Rescued{false};
    std::thread Thread; // last: starts once everything above is built
};
