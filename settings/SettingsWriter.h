#pragma once
// Keys of the settings file that one window owns, written beside the GUI thread.
//
// Set returns at once. A thread of the writer's own writes the file as often as
// the disk allows, each time with the latest value of every key ever set: values
// set while a write is under way go together into the next one. Each write is
// the store's atomic save with its fsync. While the file is as the writer last
// read or wrote it, its copy is written as it is; once someone else was there,
// the file is read afresh and the owned keys are laid over it, so that what
// others saved is never undone. The keys are claimed for the whole process
// (IniFileWrites.h): a store of this process that writes the file carries them.
//
// A write that fails is handed once to the owner's thread; the writer tries
// again when a value changes (the same values set again, as a field that loses
// the focus to the error box does, are not a new fault).

#include "platform/IniFileWrites.h"

#include <exception>
#include <functional>
#include <memory>
#include <thread>

class QObject;
class TMemIniFile;

class TSettingsWriter {
public:
    using FailureHandler = std::function<void(std::exception_ptr)>;

    // `copy` is the file as the owner last read it, and becomes the writer's.
    // Failures reach `onFailure` on the thread of `receiver`, which must outlive
    // the writer.
    TSettingsWriter(const TMemIniFile &copy, QObject *receiver, FailureHandler onFailure);
    // Finishes what was set, then stops; a failure not yet handed over is dropped,
    // so an owner that wants it calls Finish first.
    ~TSettingsWriter();
    TSettingsWriter(const TSettingsWriter &) = delete;
    TSettingsWriter &operator=(const TSettingsWriter &) = delete;

    void Set(const QString &section, const TIniKeyClaim::Values &values);

    // Waits until every value set so far is written or its write failed; a
    // failure not handed over yet is handed over now, on the calling thread.
    void Finish();

    // Files written so far; a write that changes nothing is skipped.
    int Writes() const;

private:
    struct TShared;
    void Run();
    bool WriteOnce();
    static void Deliver(const std::shared_ptr<TShared> &shared);

    TIniKeyClaim FClaim;
    std::shared_ptr<TShared> FShared;
    // The writer thread's alone once it runs.
    std::unique_ptr<TMemIniFile> FCopy;
    bool FCopyWritten = true;
    QObject *const FReceiver;
    std::thread FThread;
};
