#pragma once
// How the stores of one process share a settings file when one of them writes
// beside the GUI thread.
//
// Writes of INI files are one at a time in the process (LockIniFileWrites), so
// that a writer's look at the file and its write are never split by another
// store's write.
//
// A writer that owns some keys claims them (TIniKeyClaim): every copy of that
// file the process writes carries the claimed keys' latest values. A store read
// before the owner's last write (the settings dialog's, opened a moment
// earlier) then cannot undo that write.

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

using TIniWriteLock = std::unique_lock<std::recursive_mutex>;
TIniWriteLock LockIniFileWrites();

// Where claimed values go: a copy of the file, which takes (section, key,
// value) and answers whether that changed it. The store is above this unit.
using TClaimedValueSink = std::function<bool(const QString &section, const QString &key, const QString &value)>;

// Gives the values of every claim on `fileName` to the copy of that file.
void LayClaimedKeys(const QString &fileName, const TClaimedValueSink &copy);

class TIniKeyClaim {
public:
    using Values = QList<std::pair<QString, QString>>; // key, value

    // Claims nothing yet; keys are claimed by Set.
    explicit TIniKeyClaim(QString fileName);
    ~TIniKeyClaim();
    TIniKeyClaim(const TIniKeyClaim &) = delete;
    TIniKeyClaim &operator=(const TIniKeyClaim &) = delete;

    QString FileName() const { return FFileName; }

    // Any thread; brief. A key once claimed stays claimed with its latest value.
    // True when any value is new or differs from the one claimed before.
    bool Set(const QString &section, const Values &values);
    // Gives the claimed values to the copy; true when any of them changed it.
    bool LayOver(const TClaimedValueSink &copy) const;

private:
    struct TClaimed {
        QString Section;
        QString Key;
        QString Value;
    };
    const QString FFileName;
    mutable std::mutex FMutex;
    QList<TClaimed> FClaimed;
};
