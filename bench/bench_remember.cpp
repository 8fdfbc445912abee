// Key press in edtCalc1Amount to the new text in lblCalc1Fee with remembering
// on, so that every key also flushes the settings file: a normal file and a
// 50 MB one, each as it is and with the file changed by someone else before
// every key (which makes the window read it afresh, as it once did on every key).
// Each flush ends in an fsync, so the figures depend on the disk: the settings
// folder is made under the given folder (default: the working directory), so
// that a run on a disk and one on tmpfs tell the disk's share from ours.
// Usage: bench_remember [MB of the big file, 0 to skip] [folder]
#include "app/uMain.h"
#include "Stats.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

QByteArray SettingsText(qint64 bytes)
{
    QByteArray text = "\xEF\xBB\xBF[FeeCalculator]\nDefaultCourt=0\nDefaultInstance=0\nDefaultDrawee=0\n"
                      "DefaultOrder=0\nStorePrice=1\n";
    for (int i = 0; text.size() < bytes; ++i)
        text += "Key" + QByteArray::number(i) + "=a value of some length " + QByteArray::number(i) + "\n";
    return text + "\n";
}

// Moves the file's modification time forward: a change the window must notice.
void Touch(const QString &path, int round)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (stat(name.constData(), &st) != 0)
        return;
    const struct timespec times[2] = {{0, UTIME_OMIT}, {st.st_mtim.tv_sec + 1 + round, 0}};
    utimensat(AT_FDCWD, name.constData(), times, 0);
}

QString Folder;

void Measure(const char *title, qint64 bytes, int rounds, bool changeBeforeEachKey)
{
    QTemporaryDir home(Folder + QStringLiteral("/bench-remember-XXXXXX"));
    const QString path = home.filePath(QStringLiteral(".zelvsettings"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(SettingsText(bytes)) < 0)
            std::abort();
    }
    qputenv("HOME", QFile::encodeName(home.path()));
    TfrmMain window;
    frmMain = &window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !window.StorePrice)
        std::abort();
    auto *field = window.findChild<QLineEdit *>(QStringLiteral("edtCalc1Amount"));
    auto *fee = window.findChild<QLabel *>(QStringLiteral("lblCalc1Fee"));
    field->setFocus();
    QCoreApplication::processEvents();

    std::vector<double> samples;
    QElapsedTimer timer;
    const char keys[] = "1234567";
    for (int i = 0; i < rounds; ++i) {
        if (i % 7 == 0) {
            field->clear();
            QCoreApplication::processEvents();
        }
        if (changeBeforeEachKey)
            Touch(path, i);
        const QString before = fee->text();
        timer.start();
        QTest::keyClick(field, keys[i % 7]);
        const double us = double(timer.nsecsElapsed()) / 1000.0;
        QCoreApplication::processEvents();
        if (fee->text() == before && i % 7 > 3)
            continue;
        samples.push_back(us);
    }
    frmMain = nullptr;
    std::printf("%-44s %9.1f KiB  %5zu keys  median %10.1f us  p90 %10.1f us\n", title,
                double(QFileInfo(path).size()) / 1024.0, samples.size(), Median(samples),
                Percentile(samples, 0.9));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    const int bigMB = argc > 1 ? std::atoi(argv[1]) : 50;
    QApplication app(argc, argv);
    InitApplication(app);
    Folder = argc > 2 ? QFile::decodeName(argv[2]) : QDir::currentPath();
    std::printf("platform %s, folder %s; key press -> label text, remembering on, one flush per key\n",
                qPrintable(QGuiApplication::platformName()), qPrintable(Folder));
    Measure("normal file", 0, 1000, false);
    Measure("normal file, changed before each key", 0, 1000, true);
    if (bigMB > 0) {
        Measure("big file", qint64(bigMB) << 20, 30, false);
        Measure("big file, changed before each key", qint64(bigMB) << 20, 30, true);
    }
    return 0;
}
