#include "settings/SettingsWriter.h"

#include "platform/MemIniFile.h"

#include <QMetaObject>
#include <QObject>

#include <condition_variable>
#include <mutex>

#ifdef Q_OS_LINUX
#include <pthread.h>
#include <sched.h>
#endif

struct TSettingsWriter::TShared {
    std::mutex Mutex;
    std::condition_variable Wake; // for the writer thread
    std::condition_variable Done; // for Finish
    quint64 Generation = 0;       // Set calls so far
    quint64 Attempted = 0;        // the generation the last finished attempt started at
    bool Stopping = false;
    bool LastFailed = false;
    int Writes = 0;
    std::exception_ptr Failure; // not handed over yet
    FailureHandler OnFailure;   // called on the receiver's thread only
};

TSettingsWriter::TSettingsWriter(const TMemIniFile &copy, QObject *receiver, FailureHandler onFailure)
    : FClaim(copy.FileName()),
      FShared(std::make_shared<TShared>()),
      FCopy(std::make_unique<TMemIniFile>(copy)),
      FReceiver(receiver)
{
    FShared->OnFailure = std::move(onFailure);
    FThread = std::thread([this] { Run(); });
}

TSettingsWriter::~TSettingsWriter()
{
    {
        const std::lock_guard lock(FShared->Mutex);
        FShared->Stopping = true;
    }
    FShared->Wake.notify_one();
    FThread.join();
}

void TSettingsWriter::Set(const QString &section, const TIniKeyClaim::Values &values)
{
    const bool changed = FClaim.Set(section, values);
    {
        const std::lock_guard lock(FShared->Mutex);
        if (!changed && FShared->LastFailed)
            return;
        ++FShared->Generation;
    }
    FShared->Wake.notify_one();
}

void TSettingsWriter::Finish()
{
    std::exception_ptr failure;
    {
        std::unique_lock lock(FShared->Mutex);
        const quint64 wanted = FShared->Generation;
        FShared->Done.wait(lock, [&] { return FShared->Attempted >= wanted; });
        failure = std::exchange(FShared->Failure, nullptr);
    }
    if (failure && FShared->OnFailure)
        FShared->OnFailure(failure);
}

int TSettingsWriter::Writes() const
{
    const std::lock_guard lock(FShared->Mutex);
    return FShared->Writes;
}

void TSettingsWriter::Deliver(const std::shared_ptr<TShared> &shared)
{
    std::exception_ptr failure;
    {
        const std::lock_guard lock(shared->Mutex);
        failure = std::exchange(shared->Failure, nullptr);
    }
    // Finish may have handed it over already.
    if (failure && shared->OnFailure)
        shared->OnFailure(failure);
}

void TSettingsWriter::Run()
{
#ifdef Q_OS_LINUX
    // Woken by a key, the writer would otherwise take the CPU from the GUI
    // thread that woke it, halfway through that key. A batch thread is not
    // run ahead of others on waking; it still gets its share of the CPU.
    const sched_param batch{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
#endif
    TShared &shared = *FShared;
    std::unique_lock lock(shared.Mutex);
    for (;;) {
        shared.Wake.wait(lock, [&] { return shared.Stopping || shared.Generation != shared.Attempted; });
        if (shared.Generation == shared.Attempted)
            return; // stopping, and nothing is left to write
        const quint64 generation = shared.Generation;
        lock.unlock();
        std::exception_ptr failure;
        bool wrote = false;
        try {
            wrote = WriteOnce();
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        shared.Attempted = generation;
        shared.Writes += wrote ? 1 : 0;
        shared.LastFailed = bool(failure);
        if (failure) {
            shared.Failure = failure;
            QMetaObject::invokeMethod(FReceiver, [s = FShared] { Deliver(s); }, Qt::QueuedConnection);
        }
        shared.Done.notify_all();
    }
}

bool TSettingsWriter::WriteOnce()
{
    // The look at the file and the write are one step for every store of the process.
    const TIniWriteLock lock = LockIniFileWrites();
    if (!FCopy->FileUnchanged()) {
        // Someone else saved since: their file, with our keys laid over it. While
        // the file is as we wrote it, a big one is not read again.
        *FCopy = TMemIniFile(FCopy->FileName());
        FCopyWritten = true;
    }
    const bool changed = FClaim.LayOver([this](const QString &section, const QString &key, const QString &value) {
        return FCopy->WriteStringIfDifferent(section, key, value);
    });
    if (!changed && FCopyWritten)
        return false;
    FCopyWritten = false;
    FCopy->UpdateFile();
    FCopyWritten = true;
    return true;
}
