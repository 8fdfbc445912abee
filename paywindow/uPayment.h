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
#include <QHash>

#include <exception>
#include <functional>
#include <optional>
#include <memory>
#include <utility>

class QIODevice;
class QLabel;
class QPlainTextEdit;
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
    // Says, while the payer kind is not the one the sum was computed for, what
    // that kind owes instead.
    void ShowPayerKindNote();
    void IndicatorsFolded();
    // A paste box and where, in the text the window last wrote there, each corrected field's value stands.
    struct TPasteBox {
        QPlainTextEdit *Memo = nullptr;
        QHash<int, std::pair<qsizetype, qsizetype>> Spans; // field → start, length
        QString Written;
    };
    // A field corrected by hand: the paste box shows the correction, or is emptied
    // when the value cannot be found in it once.
    void PastedFieldCorrected(TPasteBox &box, TRequisiteField field, const QString &before, const QString &now);
    // The purpose the window started with, naming the saved court chosen when it was not rewritten.
    void NameCourtInPurpose();
    void Recompute();
    TPaymentDraft ReadDraft() const;
    void ShowOutcome();
    void ShowQrCode(bool ready);
    void ShowButtons(bool ready);
    void RememberPayer();
    // Writes through a file the person chose; a failure is one box, nothing typed is lost.
    void SaveTo(const QString &title, const QString &name, const QString &filter,
                const std::function<bool(QIODevice &, const QString &fileName)> &write);

    std::unique_ptr<Ui::TfrmPayment> ui;
    TRequisitesForm *FPayeeForm = nullptr;
    TRequisitesForm *FPersonForm = nullptr;
    TRequisitesForm *FOrganisationForm = nullptr;
    TRequisitesForm *FIndicatorsForm = nullptr; // 101, 106–109 as the person sets them
    TRequisites FPayeeTextIndicators;           // 101, 106–109 as the court's text gave them
    TPasteBox FPayeePaste;
    TPasteBox FPayerPaste;
    TSavedCourts FCourts;
    TPaymentDraft FDraft;
    TDraftOutcome FOutcome;
    TQrMatrix FMatrix;
    QString FShownText;     // the QR text drawn now
    QString FStartPurpose;  // as the computed duty brought it
    QString FShownPurpose;  // what the window last wrote into the purpose
    std::optional<bool> FStartOrganisation; // the payer kind the sum was computed for
    QString FOtherKindDuty;                 // what the other kind owes, where not the same
    QLabel *FPayerKindNote = nullptr;
    std::exception_ptr FSettingsError; // shown once the window is on screen
    bool FReady = false;
    bool FFilling = false;
    bool FPasting = false; // the court's text is filling the indicators
};
