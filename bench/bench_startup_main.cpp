// The application's own start-up path up to the main window's first paint.
#include "app/uMain.h"
#include "StartupProbe.h"

#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InitApplication(app);
    TfrmMain window;
    frmMain = &window;
    TStartupProbe probe;
    window.installEventFilter(&probe);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
