/*
 * Loads a named file or all of standard input into one byte array, with a message for a failure.
 */
#include "batchrun/InputFile.h"

#include <QFile>

#include <cstdio>

bool ReadInputFile(const std::string &name, QByteArray &bytes, std::string &error)
{
    if (name == "-") {
        bytes.clear();
        char buffer[1 << 14];
        // The length of a pipe is not known ahead, so it comes in pieces of up to 16384 bytes; a
        // count of 0 means the end or an error, which ferror() tells apart.
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, stdin))
            bytes.append(buffer, qsizetype(n));
        if (std::ferror(stdin)) {
            error = "ошибка чтения стандартного ввода";
            return false;
        }
        return true;
    }
    QFile file(QString::fromLocal8Bit(name.data(), qsizetype(name.size())));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "не удалось открыть файл «" + name + "»: " + file.errorString().toStdString();
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = "ошибка чтения файла «" + name + "»: " + file.errorString().toStdString();
        return false;
    }
    return true;
}
