/*
 * Sets up and takes down a QGuiApplication that needs no display, with a message handler that
 * passes on critical and fatal messages only.
 */
#include "cli/OffscreenGui.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// QGuiApplication refers to these for as long as it lives, so they have static storage.
int Argc = 1;
char ProgramName[] = "gosposhlina-duty";
char *Argv[] = {ProgramName, nullptr};

void QuietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "gosposhlina-duty: %s\n", message.toLocal8Bit().constData());
}

} // namespace

TOffscreenGui::TOffscreenGui()
{
    // The handler and the platform must be in place before the application is built, which reads
    // the variable then.
    qInstallMessageHandler(QuietMessages);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App = std::make_unique<QGuiApplication>(Argc, Argv);
}

TOffscreenGui::~TOffscreenGui()
{
    App.reset();
    qInstallMessageHandler(nullptr);
}
