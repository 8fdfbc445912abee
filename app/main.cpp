#include "app/uMain.h"
#include "platform/SaveFileLeftovers.h"
#include "settings/ZelvSettings.h"

#include <QApplication>
#include <QScreen>
#include <QThreadPool>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InitApplication(app);
    TfrmMain window;
    frmMain = &window;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    // Saves of the settings file killed half-way; off the GUI thread, since the
    // home folder may be big or far away. The application waits for it at exit.
    QThreadPool::globalInstance()->start([path = TZelvSettings::FilePath()] { RemoveStaleSaveFileTemporaries(path); });
    return app.exec();
}
