/*
 * Chooses between a plain file and a save file when constructed, from what the path is at that
 * moment, and gives both one order of use: Open(), write to Device(), Commit(). A save file
 * destroyed without Commit() leaves the target as it was.
 */
#include "batchrun/OutputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

TOutputFile::TOutputFile(const std::string &name) : Name(name)
{
    const QString path = QString::fromLocal8Bit(name.data(), qsizetype(name.size()));
    const QFileInfo info(path);
    Straight = info.exists() && !info.isFile();
    if (Straight)
        File = std::make_unique<QFile>(path);
    else
        File = std::make_unique<QSaveFile>(path);
}

TOutputFile::~TOutputFile() = default;

bool TOutputFile::Open()
{
    return File->open(QIODevice::WriteOnly);
}

bool TOutputFile::Commit()
{
    if (Straight) {
        const bool flushed = File->flush() && File->error() == QFileDevice::NoError;
        File->close();
        return flushed;
    }
    // The cast holds because the constructor makes a QSaveFile whenever Straight is false.
    return static_cast<QSaveFile &>(*File).commit();
}

std::string TOutputFile::Error() const
{
    return "не удалось записать файл «" + Name + "»: " + File->errorString().toStdString();
}
