#include "platform/IniFileWrites.h"

#include <algorithm>

namespace {

std::recursive_mutex &writeMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

// Lock order: the write lock, then the registry, then one claim.
struct TRegistry {
    std::mutex Mutex;
    QList<const TIniKeyClaim *> Claims;
};
TRegistry &registry()
{
    static TRegistry instance;
    return instance;
}

} // namespace

TIniWriteLock LockIniFileWrites()
{
    return TIniWriteLock(writeMutex());
}

void LayClaimedKeys(const QString &fileName, const TClaimedValueSink &copy)
{
    TRegistry &r = registry();
    const std::lock_guard lock(r.Mutex);
    for (const TIniKeyClaim *claim : std::as_const(r.Claims))
        if (claim->FileName() == fileName)
            claim->LayOver(copy);
}

TIniKeyClaim::TIniKeyClaim(QString fileName)
    : FFileName(std::move(fileName))
{
    TRegistry &r = registry();
    const std::lock_guard lock(r.Mutex);
    r.Claims.append(this);
}

TIniKeyClaim::~TIniKeyClaim()
{
    TRegistry &r = registry();
    const std::lock_guard lock(r.Mutex);
    r.Claims.removeOne(this);
}

bool TIniKeyClaim::Set(const QString &section, const Values &values)
{
    const std::lock_guard lock(FMutex);
    bool changed = false;
    for (const auto &entry : values) {
        const QString &key = entry.first;
        const QString &value = entry.second;
        // Matched as the store matches names: without regard to case.
        const auto found = std::find_if(FClaimed.begin(), FClaimed.end(), [&](const TClaimed &c) {
            return c.Section.compare(section, Qt::CaseInsensitive) == 0
                   && c.Key.compare(key, Qt::CaseInsensitive) == 0;
        });
        if (found == FClaimed.end())
            FClaimed.append({section, key, value});
        else if (found->Value != value)
            found->Value = value;
        else
            continue;
        changed = true;
    }
    return changed;
}

bool TIniKeyClaim::LayOver(const TClaimedValueSink &copy) const
{
    // Looking a key up in a big copy takes a while; Set must not wait for it.
    // Copies of their own, sharing no array with FClaimed, so that nothing here
    // hangs on whether a reference count seen on another thread is current.
    const auto own = [](const QString &s) { return QString(s.constData(), s.size()); };
    QList<TClaimed> claimed;
    {
        const std::lock_guard lock(FMutex);
        claimed.reserve(FClaimed.size());
        for (const TClaimed &c : FClaimed)
            claimed.append({own(c.Section), own(c.Key), own(c.Value)});
    }
    bool changed = false;
    for (const TClaimed &c : std::as_const(claimed))
        changed = copy(c.Section, c.Key, c.Value) || changed;
    return changed;
}
