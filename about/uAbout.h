#pragma once
// The About window: the application's name, the logo and a link to the
// publisher's site. Built anew, with its logo, every time it is opened.

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmAbout;
}

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget *AOwner);
    ~TfrmAbout() override;

    void FormCreate();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::TfrmAbout> ui;
};
