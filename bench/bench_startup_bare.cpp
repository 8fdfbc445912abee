// The yardstick: a bare Qt Widgets window of the main window's size.
#include "StartupProbe.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(933, 552);
    TStartupProbe probe;
    window.installEventFilter(&probe);
    window.show();
    return app.exec();
}
