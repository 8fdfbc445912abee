/*
 * Draws payment QR codes and saves each as a PNG in one folder. Open() prepares the folder and
 * comes before the Write() calls, which clean the wanted name, make it unique within the run and
 * count the files saved.
 */
#include "batchrun/QrFiles.h"

#include "paydocs/QrDrawing.h"
#include "paydocs/QrMatrix.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

namespace {

// Pixels a module: a code of a batch row (about 80 modules with its quiet zone) comes out 480 px a side.
constexpr int Scale = 6;

} // namespace

TQrFiles::TQrFiles(std::string folder) : Folder(std::move(folder)) {}

bool TQrFiles::Open(std::string &error)
{
    const QString folder = QString::fromStdString(Folder);
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir()) {
        error = "папка для QR-кодов «" + Folder + "»: это не папка";
        return false;
    }
    if (!QDir().mkpath(folder)) {
        error = "не удалось создать папку для QR-кодов «" + Folder + "»";
        return false;
    }
    return true;
}

std::string TQrFiles::FileNameOf(const std::string &utf8)
{
    // simplified() already turns tabs and line breaks into single spaces, so the underscore
    // replaces only the other control characters and the listed punctuation.
    QString name = QString::fromStdString(utf8).simplified();
    QString clean;
    for (const QChar c : name)
        clean += (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) ? QChar(u'_') : c;
    while (clean.startsWith(u'.') || clean.startsWith(u' '))
        clean.remove(0, 1);
    // The cut comes before the trimming of the end, since it may itself leave a dot or a space
    // last.
    clean = clean.left(100);
    while (clean.endsWith(u'.') || clean.endsWith(u' '))
        clean.chop(1);
    return clean.toStdString();
}

std::string TQrFiles::Write(std::string name, long row, const std::string &qrText)
{
    name = FileNameOf(name);
    if (name.empty())
        name = std::to_string(row);
    // Two rows of one debtor: each keeps its own code.
    if (!Used.insert(name).second) {
        // A second "A" becomes "A-2"; if a cell had already claimed "A-2", the loop goes on to
        // "A-3". `base` keeps the name without its suffix, as `name` is overwritten at each try.
        std::string base = name;
        for (int n = 2;; ++n)
            if (Used.insert(name = base + "-" + std::to_string(n)).second)
                break;
    }
    const QString path = QDir(QString::fromStdString(Folder)).filePath(QString::fromStdString(name) + QStringLiteral(".png"));
    const QImage image = QrImage(MakeQrMatrix(qrText), Scale);
    if (image.isNull())
        return "QR-код строки не построен: текст не помещается в код";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        return "не удалось записать QR-код «" + path.toStdString() + "»: " + file.errorString().toStdString();
    ++Count;
    return {};
}
