// Remembers amounts through the settings writer in a tight loop, as the main
// window does on every keystroke, until it is killed: the writer's thread writes
// the file as fast as it can, each time with the latest values. Each Set gives
// all four amounts one counter value, one more than the file held at start-up.
// Prints "ready" once it has loaded the file and is about to write.
#include "settings/SettingsWriter.h"
#include "settings/ZelvSettings.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString section = QStringLiteral("FeeCalculator");
    const TZelvSettings settings;
    TSettingsWriter writer(settings, &app, [](std::exception_ptr) { std::abort(); });
    qint64 counter = settings.ReadString(section, QStringLiteral("Amount1"), QStringLiteral("0")).toLongLong();
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        const QString value = QString::number(++counter);
        TIniKeyClaim::Values values;
        for (const char *key : {"Amount1", "Amount21", "Amount22", "Amount3"})
            values.append({QString::fromLatin1(key), value});
        writer.Set(section, values);
    }
}
