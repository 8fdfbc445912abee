/*
 * Finds and deletes the temporary files that interrupted saves left beside a settings file. The
 * path is first resolved to the file really saved, then its folder is walked, and an entry goes
 * only if its name, kind and age all fit. On Unix its owner must fit too. A failure to open the
 * folder or to delete an entry is not reported: the entry is just absent from the returned list.
 */
#include "platform/SaveFileLeftovers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <ctime>
#endif

bool IsSaveFileTemporaryName(const QString &fileName, const QString &candidate)
{
    const qsizetype suffix = 6;
    // The length is compared first, which keeps the at() call in range. For "a.ini",
    // "a.ini.Xy12ab" has the right length: 5 + 1 + 6 = 12.
    if (fileName.isEmpty() || candidate.size() != fileName.size() + 1 + suffix
        || !candidate.startsWith(fileName) || candidate.at(fileName.size()) != u'.')
        return false;
    bool lowerOnly = true;
    for (const QChar c : QStringView(candidate).last(suffix)) {
        const bool lower = c >= u'a' && c <= u'z';
        if (!(lower || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')))
            return false;
        lowerOnly = lowerOnly && lower;
    }
    // ".backup", ".before": a person's word, kept at the price of one leftover in 64.
    return !lowerOnly;
}

QStringList RemoveStaleSaveFileTemporaries(const QString &filePath, std::chrono::seconds minimumAge)
{
    // The save writes its new file beside the file a symlink points to.
    const QFileInfo given(filePath);
    const QFileInfo target(given.isSymLink() ? given.symLinkTarget() : given.absoluteFilePath());
    const QString folder = target.absolutePath();
    const QString fileName = target.fileName();
    QStringList removed;
#ifdef Q_OS_UNIX
    // Entries are examined and deleted relative to this descriptor, so both steps act on the
    // folder opened here even if its path is renamed meanwhile.
    const int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return removed;
    // On success the stream owns the descriptor and closedir() closes it; only on failure must it
    // be closed by hand.
    DIR *dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return removed;
    }
    // A file changed at or after this moment is kept, since its save may still be running.
    const std::time_t oldest = std::time(nullptr) - std::time_t(minimumAge.count());
    while (const dirent *entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!IsSaveFileTemporaryName(fileName, name))
            continue;
        struct stat st {};
        // The entry itself, never what a symlink of that name points to.
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)
            || st.st_uid != ::geteuid() || st.st_mtime >= oldest)
            continue;
        if (::unlinkat(dirFd, entry->d_name, 0) == 0)
            removed << name;
    }
    ::closedir(dir);
#else
    const QDateTime oldest = QDateTime::currentDateTimeUtc().addSecs(-minimumAge.count());
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (IsSaveFileTemporaryName(fileName, entry.fileName()) && !entry.isSymLink()
            && entry.lastModified().toUTC() < oldest && QFile::remove(entry.absoluteFilePath()))
            removed << entry.fileName();
    }
#endif
    return removed;
}
