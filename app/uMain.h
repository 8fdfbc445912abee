#pragma once

#include <QApplication>
#include <QWidget>

void InitApplication(QApplication &app);

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);
};

extern TfrmMain *frmMain;
