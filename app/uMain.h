#pragma once

#include <QApplication>
#include <QList>
#include <QStringList>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
struct TDutyBlock;
class TSettingsWriter;
class TZelvSettings;
namespace Ui {
class TfrmMain;
}

// Application-wide set-up that precedes the main window: title, font, and the
// locale's decimal separator, read once.
void InitApplication(QApplication &app);

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    // The style sheet every window of the application applies.
    QString StyleBook;

    // Amounts are remembered between runs (read once at start-up).
    bool StorePrice = false;
    // The main window's settings store, alive for the whole run.
    std::unique_ptr<TZelvSettings> Settings;
    // Set-up is over: from now on a recomputation may write amounts.
    bool WriteSettings = false;

    void FormCreate();
    void SetupLeftPanel();
    void SetupLawURLLabel();
    void SetDefaultValues();
    void ApplyStyles();

    void LeftPanelButtonClick(int ButtonTag);
    void InputValueChanged(QObject *Sender);
    void CopyButtonClick(QObject *Sender);
    // The copy buttons of the blocks with the law in force from 09.09.2024.
    void CopyNowButtonClick(QObject *Sender);
    void btnAboutClick();
    void btnSettingsClick();

    void Calculate1();
    void Calculate2();
    void Calculate3();
    void MakeRegExFilter(QLineEdit *Edit);
    double AmountToFloat(const QString &Text);

    // The by-name lookup among the components the layout created; controls
    // that other units add at run time are not among them.
    QObject *FindComponent(const QString &Name) const;
    // The page shown, or nullptr when no page is active.
    QWidget *ActivePage() const;

    // Waits until every amount remembered so far is in the file, or shows the
    // error of its write now.
    void FlushRememberedAmounts();
    // Files the remembered amounts were written to so far.
    int RememberedAmountWrites() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void ConnectNotifications();
    void RememberAmounts(std::initializer_list<std::pair<const char *, QLineEdit *>> amounts);
    void ShowCurrentDuty(const TDutyBlock &block, QLabel *sum, QLabel *how, QPushButton *copy);

    std::unique_ptr<Ui::TfrmMain> ui;
    QList<QPointer<QObject>> OwnedComponents;
    // Writes remembered amounts beside the GUI thread; made at the first one.
    std::unique_ptr<TSettingsWriter> AmountWriter;
    QWidget *NoPage = nullptr;
};

extern TfrmMain *frmMain;
