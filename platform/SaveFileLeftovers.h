#pragma once
// What an atomic save leaves beside its file when the process is killed after it
// made the new file and before it moved that over the old one: a file named after
// the saved one, a dot and six letters or digits (not all of them small letters,
// which is how a person names a copy by hand).

#include <QString>
#include <QStringList>

#include <chrono>

// True for the name of such a new file of the file named `fileName` (no folders).
bool IsSaveFileTemporaryName(const QString &fileName, const QString &candidate);

// Removes the leftovers of saves of `filePath` (of its target when it is a
// symlink): in that file's folder, each regular file of this user with such a
// name, last changed more than `minimumAge` ago. A younger one may be a save
// under way; anything else at such a name is left alone. Returns the names removed.
QStringList RemoveStaleSaveFileTemporaries(const QString &filePath,
                                           std::chrono::seconds minimumAge = std::chrono::minutes(10));
