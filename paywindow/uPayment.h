#pragma once
// The payment window: the court's requisites pasted and checked field by
// field, the payer, the sum and the purpose, and once everything passes the
// QR code a banking app scans, the receipt and, for an organisation, the
// payment order for its bank client. Not modal; owned by the window it was
// opened from, whose style sheet it takes. Nothing typed is lost by a fault:
// a failed save shows one box and keeps every field.

#include "paywindow/PaymentDraft.h"
#include "paywindow/PaymentStart.h"
#include "paywindow/SavedCourts.h"

#include "paydocs/QrMatrix.h"

#include <QDialog>

#include <functional>
#include <memory>

class QIODevice;
class QPrinter;
class TRequisitesForm;
namespace Ui {
class TfrmPayment;
}

class TfrmPayment : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPayment(QWidget *AOwner);
    ~TfrmPayment() override;

    // The sum and the purpose of what was computed; the court and payer stay.
    void Start(const TPaymentStart &start);

    // Where to save a file (the dialog's title, a proposed name, its filter);
    // tests put their own answer here. An empty answer cancels.
    std::function<QString(const QString &title, const QString &name, const QString &filter)> ChooseFile;
    // Prints the receipt; tests put their own printer here. False: cancelled.
    std::function<bool(const std::function<void(QPrinter &)> &print)> RunPrintDialog;

    const TPaymentDraft &Draft() const { return FDraft; }
    const TDraftOutcome &Outcome() const { return FOutcome; }
    const TQrMatrix &QrMatrix() const { return FMatrix; }
    // The saved court chosen in the list, or an empty title for a new one.
    QString ChosenCourt() const;
    const TSavedCourts &Courts() const { return FCourts; }

    void btnSaveCourtClick();
    void btnCopyQrClick();
    void btnSaveQrClick();
    void btnPrintReceiptClick();
    void btnSaveReceiptClick();
    void btnSaveOrderClick();

Q_SIGNALS:
    // Every field passes, or stopped passing.
    void ReadinessChanged(bool ready);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void BuildControls();
    void ReadSettings();
    void FillCourts(const QString &current);
    void CourtChosen();
    void PayeePasted();
    void PayerPasted();
    void PayerKindChanged();
    void IndicatorsChanged();
    void Recompute();
    void RememberPayer();
    // Writes through a file the person chose; a failure is one box, nothing typed is lost.
    void SaveTo(const QString &title, const QString &name, const QString &filter,
                const std::function<bool(QIODevice &, const QString &fileName)> &write);

    std::unique_ptr<Ui::TfrmPayment> ui;
    TRequisitesForm *PayeeForm = nullptr;
    TRequisitesForm *PersonForm = nullptr;
    TRequisitesForm *OrganisationForm = nullptr;
    TRequisites PayeeTextIndicators; // 101, 106–109 as the court's text gave them
    TSavedCourts FCourts;
    TPaymentDraft FDraft;
    TDraftOutcome FOutcome;
    TQrMatrix FMatrix;
    QString FShownText; // the QR text drawn now
    bool FReady = false;
    bool FFilling = false;
};
