#pragma once
// The refund part of the filings window: when the case ends by settlement,
// waiver or admission, the stage and the duty paid give the sum returned,
// exact to the kopeck.

#include <QGroupBox>

class QComboBox;
class QLabel;
class QLineEdit;

class TRefundPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TRefundPanel(QWidget *parent);

    void Recalculate();

private:
    QComboBox *FStage = nullptr;
    QLineEdit *FPaid = nullptr;
    QLabel *FRefund = nullptr;
    QLabel *FHow = nullptr;
};
