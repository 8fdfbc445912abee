#include "controls/SaveFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Kept for the run: the person's last folder, not a setting of the program.
QString &lastFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString LastSaveFolder()
{
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir())
        return lastFolder();
    // A documents folder that is not there would leave the dialog in the program's working folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void RememberSaveFolder(const QString &fileName)
{
    if (!fileName.isEmpty())
        lastFolder() = QFileInfo(fileName).absolutePath();
}

QString ProposedSaveName(const QString &folder, const QString &stem, const QString &detail, const QString &suffix)
{
    const QDir dir(folder);
    const QString base = detail.isEmpty() ? stem : stem + QStringLiteral(", ") + detail;
    QString name = base + QLatin1Char('.') + suffix;
    for (int n = 2; dir.exists(name); ++n)
        name = base + QStringLiteral(" (") + QString::number(n) + QStringLiteral(").") + suffix;
    return dir.filePath(name);
}

QString AskSaveFileName(QWidget *parent, const QString &title, const QString &stem, const QString &detail,
                        const QString &suffix, const QString &filter)
{
    const QString proposed = ProposedSaveName(LastSaveFolder(), stem, detail, suffix);
    const QString chosen = QFileDialog::getSaveFileName(parent, title, proposed, filter);
    RememberSaveFolder(chosen);
    return chosen;
}
