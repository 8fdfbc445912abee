#pragma once
// The filings window: every filing of a court, found by words or provision;
// a statement of several demands with the one sum to pay; relief; the refund
// after a settlement; the sentence for a claim copied, and the calculation
// sheet printed or saved as PDF. Not modal; owned by the main window, whose
// style sheet it takes.

#include "fees/Statement.h"
#include "filings/CalculationSheet.h"
#include "filings/FilingsCatalog.h"
#include "filings/FilingsSettings.h"

#include <QDialog>
#include <QList>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class TfrmFilings;
}
struct TStatementBlock;
class QLineEdit;
class QTimer;
class TStatementRow;

class TfrmFilings : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFilings(QWidget *AOwner);
    ~TfrmFilings() override;

    // Asks where to save the PDF; tests put their own answer here. An empty
    // answer cancels.
    std::function<QString()> ChoosePdfFile;

    TCourtKind Court() const;
    TPayerKind Payer() const;
    TReliefKind Relief() const;
    const QList<TStatementRow *> &Rows() const { return FRows; }

    // Adds the filing highlighted in the list, when it can be added.
    void AddHighlighted();
    void RemoveRow(TStatementRow *row);
    void Recalculate();
    TCalculationSheet Sheet() const;

    // What «Оплатить…» takes to the payment window: the sum as shown (empty
    // while not computed) and the purpose in words.
    QString SumText() const;
    QString PaymentPurpose() const;
    // What the statement would cost the other kind of payer, with its
    // provisions, where that is not the sum shown; empty where it is.
    QString OtherPayerDuty() const;
    // The payment's details and QR code for the sheet's second page, set while
    // a payment with a chosen court is ready; empty: one page.
    TSheetPage PaymentPage;

    void btnCopyClick();
    void btnPrintClick();
    void btnPdfClick();

Q_SIGNALS:
    void PayRequested();
    // A demand's «Рассчитать цену иска…»: its amount field.
    void PriceRequested(QLineEdit *amount);
    void BatchRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void ReadSettings();
    void CourtChanged();
    void PayerChanged();
    void FillReliefs();
    void FillList();
    void Filter();
    void HighlightChanged();
    // `position`: in the statement's layout, -1 after the last row.
    TStatementRow *AddFiling(const TFiling &filing, const QString &amount = QString(), int position = -1);
    void ShowStatement(const TStatementRequest &request, const TStatement &statement);
    // Each demand's duty and how-line, rows[i] showing statement.Demands[i].
    void ShowDuties(const TStatement &statement, const TStatementBlock &block, const QList<TStatementRow *> &rows);
    void FlushSize();
    // The sheet's court, parties and case, when they changed since last written.
    void WriteSheetDetails();
    QString DemandProblemWords(const TStatementRequest &request, const TStatement &statement, std::size_t index) const;

    std::unique_ptr<Ui::TfrmFilings> ui;
    // The total line's box: five demands and more wrap to this at the narrowest.
    static constexpr int TotalLines = 2;

    std::vector<TCatalogEntry> FCatalog;
    QList<TStatementRow *> FRows;
    QString FSentence;
    bool FComputed = false;
    // Set-up is over: from now on a change of court or payer is written.
    bool FWriteSettings = false;
    std::exception_ptr FSettingsError;
    TFilingsWindowSettings FWrittenSheet; // the sheet's fields as the settings file has them
    QTimer *FSizeTimer = nullptr;
};
