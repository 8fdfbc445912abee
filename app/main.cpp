#include "app/uMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InitApplication(app);
    TfrmMain window;
    frmMain = &window;
    window.show();
    return app.exec();
}
