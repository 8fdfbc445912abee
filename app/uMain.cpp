#include "app/uMain.h"

TfrmMain *frmMain = nullptr;

void InitApplication(QApplication &app)
{
    QApplication::setApplicationDisplayName(QStringLiteral("Расчёт госпошлины"));
    (void)app;
}

TfrmMain::TfrmMain(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Расчёт госпошлины"));
    setFixedSize(933, 552);
}
