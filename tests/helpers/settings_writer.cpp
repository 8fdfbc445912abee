// Writes remembered amounts through the settings store in a tight loop, as the
// main window does on every keystroke, until it is killed. Each flush gives all
// four amounts one counter value, one more than the file held at start-up.
// Prints "ready" once it has loaded the file and is about to write.
#include "settings/ZelvSettings.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString section = QStringLiteral("FeeCalculator");
    TZelvSettings settings;
    qint64 counter = settings.ReadString(section, QStringLiteral("Amount1"), QStringLiteral("0")).toLongLong();
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        const QString value = QString::number(++counter);
        for (const char *key : {"Amount1", "Amount21", "Amount22", "Amount3"})
            settings.WriteString(section, QString::fromLatin1(key), value);
        settings.UpdateFile();
    }
}
