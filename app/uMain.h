#pragma once

#include <QApplication>
#include <QWidget>

void InitApplication(QApplication &app);

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);

    // The style sheet every window of the application applies.
    QString StyleBook;
};

extern TfrmMain *frmMain;
