#pragma once
// One demand of the statement in the filings window: what it is, its amount
// field where the filing takes a sum (the screens' amount rules, the comma key
// included), for a bankruptcy dispute the filing that fits its substance, for
// alimony whether it is sought for children and the claimant both; its duty
// and its how-line; a button, or Delete on the row, takes it out. Beside a
// sum, a button opens the claim-price window for it. A claim with a price may
// be named in the person's words for the calculation sheet.

#include "fees/Statement.h"

#include <QFrame>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

class TStatementRow : public QFrame {
    Q_OBJECT
public:
    TStatementRow(const TFiling &filing, TCourtKind court, QWidget *parent);

    const TFiling &Filing() const { return *FFiling; }
    // The demand as entered, for the statement's computation.
    TDemand Demand() const;
    // The duty as the statement computed it (empty while it cannot be), and
    // the how-line or what keeps it from being computed.
    void ShowDuty(const QString &duty, const QString &how, bool problem);

    // The first control that takes input, else the row itself.
    QWidget *FirstInput() const;
    QLineEdit *AmountField() const { return FAmount; }
    QString DutyText() const;
    QString HowText() const;
    // What the demand is, with its amount or qualifier, for the calculation sheet.
    QString DemandWords() const;

Q_SIGNALS:
    void Changed();
    void RemoveRequested(TStatementRow *row);
    // «Рассчитать цену иска…» beside the amount, or its keys on the row.
    void PriceRequested(TStatementRow *row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void AmountEdited();
    void UpdateAmountField();
    const TFiling *FittingFiling() const;

    const TFiling *FFiling;
    TCourtKind FCourt;
    QLabel *FTitle = nullptr;
    QComboBox *FFitting = nullptr; // bankruptcy dispute: the filing that fits it
    QCheckBox *FBoth = nullptr;    // alimony
    QLineEdit *FAmount = nullptr;
    QLineEdit *FWords = nullptr;   // a claim with a price: what it is about, in the person's words
    QLabel *FDuty = nullptr;
    QLabel *FHow = nullptr;
    QToolButton *FRemove = nullptr;
    QToolButton *FPrice = nullptr;
    bool FProblemShown = false;

    // The how-line's box: the longest line, a property claim of fifteen digits
    // with kopecks summed with others, wraps to this at the window's narrowest.
    static constexpr int HowLines = 3;
};
