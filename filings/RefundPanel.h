#pragma once
// The refund part of the filings window: when the case ends by settlement,
// waiver or admission, the stage and the duty paid give the sum returned,
// exact to the kopeck. The duty paid starts from the sum the statement above
// computes, and the person may write another.

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class TRefundPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TRefundPanel(QWidget *parent);

    void Recalculate();
    // The statement's sum as shown («11 500»), or empty while it is not computed.
    // It becomes the duty paid unless the person wrote one of their own.
    void SetComputedSum(const QString &sum);

    // Computed (a duty paid was read) and the person asked for it on the sheet
    // and in the copied text.
    bool OnSheet() const;
    QString Stage() const;
    QString Paid() const;      // as shown, grouped
    QString Refund() const;    // as shown, to the kopeck
    QString How() const;       // provision and arithmetic
    QString Sentence() const;  // one line for the copied text

private:
    QComboBox *FStage = nullptr;
    QLineEdit *FPaid = nullptr;
    QLabel *FRefund = nullptr;
    QLabel *FHow = nullptr;
    QCheckBox *FOnSheet = nullptr;
    QString FComputedSum; // what SetComputedSum last wrote into the field
    bool FComputed = false;
};
