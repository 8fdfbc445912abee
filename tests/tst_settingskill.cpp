// A process remembering amounts through the settings writer, killed with
// SIGKILL at random moments while its thread writes the file: after
// every kill the file parses and holds one whole flush, the last one or an
// earlier one, never a mix, an empty file or a cut one.
#include "platform/MemIniFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <thread>

#include <signal.h>

namespace {

const QByteArray Bom("\xEF\xBB\xBF");

// The file the writer leaves after the flush that gave every amount `counter`:
// the keys of the other writers first, as the dialog saved them.
QByteArray Flushed(qint64 counter)
{
    const QByteArray n = QByteArray::number(counter);
    return Bom + "[FeeCalculator]\nDefaultCourt=1\nDefaultInstance=2\nDefaultDrawee=1\nDefaultOrder=1\nStorePrice=1\n"
           + (counter > 0 ? "Amount1=" + n + "\nAmount21=" + n + "\nAmount22=" + n + "\nAmount3=" + n + "\n" : "")
           + "\n";
}

} // namespace

class TestSettingsKill : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedAtAnyMoment();
};

void TestSettingsKill::killedAtAnyMoment()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString path = home.filePath(QStringLiteral(".zelvsettings"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Flushed(0));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());

    const int rounds = 300;
    QRandomGenerator random(20261216);
    qint64 last = 0;
    int unchanged = 0;
    for (int round = 0; round < rounds; ++round) {
        QProcess writer;
        writer.setProcessEnvironment(env);
        writer.start(QStringLiteral(SETTINGS_WRITER_PATH));
        QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
        // A few rounds kill it while it starts or loads; the rest while it writes.
        if (round % 10 != 0)
            QVERIFY(writer.waitForReadyRead(10000));
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(round % 10 == 0 ? 2000 : 20000)));
        ::kill(pid_t(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished(10000));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        const TMemIniFile ini(path);
        const qint64 counter =
            ini.ReadString(QStringLiteral("FeeCalculator"), QStringLiteral("Amount1"), QStringLiteral("0")).toLongLong();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY2(bytes == Flushed(counter), qPrintable(QStringLiteral("round %1: %2 bytes: %3")
                                                           .arg(round)
                                                           .arg(bytes.size())
                                                           .arg(QString::fromUtf8(bytes.left(300)))));
        QVERIFY2(counter >= last, "the file went back to an older flush");
        unchanged += counter == last;
        last = counter;
    }

    // A writer killed between creating its new file and the rename leaves the
    // new file behind; the program removes such files at start once they are
    // old (tst_savefileleftovers), so they must bear the name it looks for.
    QStringList leftovers = QDir(home.path()).entryList(QDir::Files | QDir::Hidden);
    leftovers.removeAll(QStringLiteral(".zelvsettings"));
    for (const QString &name : std::as_const(leftovers))
        QVERIFY2(name.startsWith(QStringLiteral(".zelvsettings.")) && name.size() == 20, qPrintable(name));
    qInfo("%d kills: the file ends at the amounts set %lld-th, %d kills before a new write, %lld temporary files left behind",
          rounds, last, unchanged, qint64(leftovers.size()));
}

QTEST_GUILESS_MAIN(TestSettingsKill)
#include "tst_settingskill.moc"
