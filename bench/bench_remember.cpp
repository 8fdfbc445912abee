// Key press in edtCalc1Amount to the new text in lblCalc1Fee, three ways in one
// run: remembering off (the yardstick), remembering on with a normal settings
// file, and on with a big one (50 MB by default). Keys come at a steady pace,
// faster than anyone types; each case has its own window and settings folder,
// and the cases take turns in blocks, each block ending once its writes are in
// the file, so that no case types while another one's file is being written.
// Besides the key's cost it prints how often each file was written: as often as
// the disk allows, never once per key for the big one.
// The writes end in an fsync, so the folder matters: the settings folders are
// made under the given one (default: the working directory), whose file system
// is printed.
// Usage: bench_remember [MB of the big file, 0 to skip] [folder] [ms between keys] [rounds]
#include "app/uMain.h"
#include "Stats.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif

namespace {

QByteArray SettingsText(qint64 bytes, bool remember)
{
    QByteArray text = "\xEF\xBB\xBF[FeeCalculator]\nDefaultCourt=0\nDefaultInstance=0\nDefaultDrawee=0\n"
                      "DefaultOrder=0\nStorePrice=" + QByteArray(remember ? "1" : "0") + "\n";
    for (int i = 0; text.size() < bytes; ++i)
        text += "Key" + QByteArray::number(i) + "=a value of some length " + QByteArray::number(i) + "\n";
    return text + "\n";
}

QString FileSystemOf(const QString &folder)
{
#ifdef Q_OS_LINUX
    struct statfs fs {};
    if (statfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return QStringLiteral("unknown");
    switch (quint64(fs.f_type)) {
    case 0x01021994: return QStringLiteral("tmpfs (no disk: the fsync costs nothing)");
    case 0xEF53: return QStringLiteral("ext2/3/4");
    case 0x58465342: return QStringLiteral("xfs");
    case 0x9123683E: return QStringLiteral("btrfs");
    case 0x6969: return QStringLiteral("nfs");
    case 0x794C7630: return QStringLiteral("overlayfs");
    default: return QStringLiteral("type 0x%1").arg(quint64(fs.f_type), 0, 16);
    }
#else
    Q_UNUSED(folder);
    return QStringLiteral("not known on this system");
#endif
}

struct TCase {
    const char *Title;
    std::unique_ptr<QTemporaryDir> Home;
    std::unique_ptr<TfrmMain> Window;
    QLineEdit *Field = nullptr;
    QLabel *Fee = nullptr;
    std::vector<double> Samples;
    int Keys = 0;
    double TypingSeconds = 0;
};

void Open(TCase &c, const QString &folder, qint64 bytes, bool remember)
{
    c.Home = std::make_unique<QTemporaryDir>(folder + QStringLiteral("/bench-remember-XXXXXX"));
    const QString path = c.Home->filePath(QStringLiteral(".zelvsettings"));
    {
        QFile file(path);
        if (!c.Home->isValid() || !file.open(QIODevice::WriteOnly) || file.write(SettingsText(bytes, remember)) < 0)
            std::abort();
    }
    qputenv("HOME", QFile::encodeName(c.Home->path()));
    c.Window = std::make_unique<TfrmMain>();
    c.Window->show();
    if (!QTest::qWaitForWindowExposed(c.Window.get()) || c.Window->StorePrice != remember)
        std::abort();
    c.Field = c.Window->findChild<QLineEdit *>(QStringLiteral("edtCalc1Amount"));
    c.Fee = c.Window->findChild<QLabel *>(QStringLiteral("lblCalc1Fee"));
}

// One block: seven keys, the field cleared, again, `keys` times in all.
void Type(TCase &c, int keys, int paceMs)
{
    c.Window->activateWindow();
    c.Field->setFocus();
    QCoreApplication::processEvents();
    const char digits[] = "1234567";
    QElapsedTimer block;
    block.start();
    QElapsedTimer timer;
    for (int i = 0; i < keys; ++i) {
        if (i % 7 == 0)
            c.Field->clear();
        const QString before = c.Fee->text();
        timer.start();
        QTest::keyClick(c.Field, digits[i % 7]);
        const double us = double(timer.nsecsElapsed()) / 1000.0;
        // Keys that leave the duty as it was are not counted: no new label text.
        if (c.Fee->text() != before)
            c.Samples.push_back(us);
        ++c.Keys;
        QTest::qWait(paceMs);
    }
    c.TypingSeconds += double(block.nsecsElapsed()) / 1e9;
    c.Window->FlushRememberedAmounts();
}

void Report(const TCase &c)
{
    const int writes = c.Window->RememberedAmountWrites();
    std::printf("%-34s %10.1f KiB  %5zu keys  median %7.1f us  p90 %7.1f us  %5d writes (%5.1f per s of typing)\n",
                c.Title, double(QFileInfo(c.Home->filePath(QStringLiteral(".zelvsettings"))).size()) / 1024.0,
                c.Samples.size(), Median(c.Samples), Percentile(c.Samples, 0.9), writes,
                double(writes) / c.TypingSeconds);
}

} // namespace

int main(int argc, char *argv[])
{
    const int bigMB = argc > 1 ? std::atoi(argv[1]) : 50;
    QApplication app(argc, argv);
    InitApplication(app);
    const QString folder = argc > 2 ? QFile::decodeName(argv[2]) : QDir::currentPath();
    const int paceMs = argc > 3 ? std::atoi(argv[3]) : 20;
    const int rounds = argc > 4 ? std::atoi(argv[4]) : 6;
    std::printf("platform %s; folder %s on %s\n", qPrintable(QGuiApplication::platformName()), qPrintable(folder),
                qPrintable(FileSystemOf(folder)));
    std::printf("key press -> label text, a key every %d ms, %d rounds of 70 keys per case\n", paceMs, rounds);
    std::fflush(stdout);

    std::vector<TCase> cases(bigMB > 0 ? 3 : 2);
    cases[0].Title = "remembering off (yardstick)";
    cases[1].Title = "remembering on, normal file";
    Open(cases[0], folder, 0, false);
    Open(cases[1], folder, 0, true);
    if (bigMB > 0) {
        static const QByteArray title = "remembering on, " + QByteArray::number(bigMB) + " MB file";
        cases[2].Title = title.constData();
        Open(cases[2], folder, qint64(bigMB) << 20, true);
    }
    for (int round = 0; round < rounds; ++round)
        for (TCase &c : cases)
            Type(c, 70, paceMs);
    for (const TCase &c : cases)
        Report(c);
    const double yardstick = Median(cases[0].Samples);
    for (size_t i = 1; i < cases.size(); ++i)
        std::printf("%s: %.2f x the yardstick\n", cases[i].Title, Median(cases[i].Samples) / yardstick);
    return 0;
}
