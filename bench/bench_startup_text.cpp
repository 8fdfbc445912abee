// A second yardstick: the bare window with one line of text, which pays the
// font machinery's one-time cost that any window showing text pays.
#include "StartupProbe.h"

#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("text"));
    window.setFixedSize(933, 552);
    QLabel label(QStringLiteral("Расчёт госпошлины"), &window);
    label.setGeometry(10, 10, 300, 30);
    TStartupProbe probe;
    window.installEventFilter(&probe);
    window.show();
    return app.exec();
}
