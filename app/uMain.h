#pragma once

#include <QApplication>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
struct TDutyBlock;
class TSettingsWriter;
class TZelvSettings;
namespace Ui {
class TfrmMain;
class TpageCalc2;
class TpageCalc3;
class TpageLaw;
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

    double AmountToFloat(const QString &Text);

    // The navigation panel's button `ButtonTag` (1 to 4): its page shown,
    // built first if it is not yet.
    void LeftPanelButtonClick(int ButtonTag);

    // The by-name lookup among the components the layouts created, those of
    // the screens built so far; controls that other units add at run time are
    // not among them.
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
    void FormCreate();
    void SetupLeftPanel();
    void SetupLawURLLabel();
    void SetDefaultValues();
    void ApplyStyles(const QList<QPointer<QObject>> &Components);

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

    // Screens 2 to 4 are empty pages until first shown: only screen 1 is
    // built, styled and laid out before the window's first paint.
    void BuildPage(QWidget *page);
    void AdoptComponents(QWidget *page);
    void PlaceInTabOrder(QWidget *page);
    // The choices and amounts read at start-up, set on screen 1 at once and
    // on screens 2 and 3 when they are built; the screens recompute and
    // write nothing.
    void ApplyStoredValues(int Screen);
    void ConnectNotifications(const QList<QPointer<QObject>> &Components);
    void ConnectCopyNow(QPushButton *Button);
    void RememberAmounts(std::initializer_list<std::pair<const char *, QLineEdit *>> amounts);
    void ShowCurrentDuty(const TDutyBlock &block, QLabel *sum, QLabel *how, QPushButton *copy);

    struct TStoredValues {
        int Court = 0;
        int Instance = 0;
        int Payer = 0;
        bool Order = false;
        QString Amount1, Amount21, Amount22, Amount3;
    };

    std::unique_ptr<Ui::TfrmMain> ui; // the frame and screen 1
    std::unique_ptr<Ui::TpageCalc2> uiCalc2;
    std::unique_ptr<Ui::TpageCalc3> uiCalc3;
    std::unique_ptr<Ui::TpageLaw> uiLaw;
    std::optional<TStoredValues> StoredValues; // none without a settings store
    // Each built page's focusable controls in the layout's Tab order.
    QHash<QWidget *, QList<QWidget *>> PageTabStops;
    QList<QPointer<QObject>> OwnedComponents;
    // Writes remembered amounts beside the GUI thread; made at the first one.
    std::unique_ptr<TSettingsWriter> AmountWriter;
    QWidget *NoPage = nullptr;
};

extern TfrmMain *frmMain;
