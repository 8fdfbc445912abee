#pragma once
// The claim-price window: a debt with its due date, the payments and
// additions pasted from a spreadsheet or a bank statement, what accrues
// (interest under ст. 395 ГК РФ, a contractual penalty, housing penalties),
// computed as you type by the rules of claimprice/ to the claim's price and
// the duty on it; the price carried into the field the window was opened
// from; the calculation copied, printed or saved as PDF. Not modal; owned by
// the main window, whose style sheet it takes.

#include "pricewindow/PriceComputation.h"
#include "pricewindow/PriceStart.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmPrice;
}
class QPrinter;
class TPeriodsModel;
class TPaymentsModel;
class QTimer;
class TSettingsWriter;

class TfrmPrice : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPrice(QWidget *AOwner);
    ~TfrmPrice() override;

    // Asks where to save the PDF (empty: cancelled); asks for the pasted rate
    // table (null: cancelled); runs the print dialog. Tests put their own here.
    std::function<QString()> ChoosePdfFile;
    std::function<QString(const QString &clipboard)> AskRates;
    std::function<bool(const std::function<void(QPrinter &)> &)> RunPrintDialog;

    // The debt of the field it is opened from (when it holds one), that field
    // for «Перенести в цену иска», and the court and payer of its screen.
    void Start(const TPriceStart &start);

    TPriceInputs Inputs() const;
    const TPriceOutcome &Outcome() const { return FOutcome; }
    TPaymentsModel *Payments() const { return FPayments; }

    void Recompute();
    void PastePayments();
    void btnCarryClick();
    void btnCopyClick();
    void btnPrintClick();
    void btnPdfClick();
    void btnPasteRatesClick();

    // Hands the inputs to the settings writer now and waits for it.
    void FlushSettings();

Q_SIGNALS:
    // After each computation, ready or not.
    void Recomputed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void BuildControls();
    void ReadSettings();
    void Remember();
    void ShowKindControls();
    void ShowOutcome();

    std::unique_ptr<Ui::TfrmPrice> ui;
    TPaymentsModel *FPayments = nullptr;
    TPeriodsModel *FPeriods = nullptr;
    TPriceStart FStart;
    TPriceOutcome FOutcome;
    QString FRates; // the Bank of Russia's table as pasted
    QString FPasteNote;
    std::unique_ptr<TSettingsWriter> FWriter;
    int FWrittenPayments = 0;
    QTimer *FRememberTimer = nullptr;
    bool FFilling = false;
};
