#pragma once
// The real gosposhlina-duty run as a script runs it: arguments, bytes on stdin,
// and what it answers.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

struct TDutyRun {
    int Exit = -1;
    QByteArray Out;
    QByteArray Err;
    QStringList Lines() const { return QString::fromUtf8(Out).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// No display and a platform that does not exist: a program that started a GUI would fail.
inline QProcessEnvironment NoDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    return env;
}

inline TDutyRun RunDutyCli(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.setProcessEnvironment(NoDisplay());
    process.start(QStringLiteral(DUTY_CLI_PATH), arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60'000);
    TDutyRun run;
    run.Exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}
