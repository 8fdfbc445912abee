#pragma once
// The batch window: a register opened from a file or dropped on the window,
// its first rows with what each column is taken as, what the file lacks chosen
// from lists, the run on a thread of its own with a progress bar that stops it,
// the rows and their errors, the totals always in view, and the result saved
// in the file's own format. Not modal; owned by the main window, whose style
// sheet it takes. Closing it stops a run.

#include "batchwindow/BatchPlan.h"
#include "batchwindow/BatchRequisites.h"
#include "batchwindow/BatchRun.h"
#include "batchwindow/BatchSource.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTemporaryDir;
class QTimer;
class TBatchRowsModel;
namespace Ui {
class TfrmBatch;
}

class TfrmBatch : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBatch(QWidget *AOwner, TBatchRequisites requisites = {});
    ~TfrmBatch() override;

    // Which file to open, and where to save the result (the proposed name and
    // the filter); tests put their own answers here. An empty answer cancels.
    std::function<QString()> ChooseInputFile;
    std::function<QString(const QString &name, const QString &filter)> ChooseOutputFile;
    // The folder for the QR codes' pictures.
    std::function<QString()> ChooseFolder;

    // Reads the file's head and shows it; false, with the reason shown, when
    // it is not a batch.
    bool OpenFile(const QString &path);
    const TBatchSource &Source() const { return FSource; }
    // What the person chose in the lists, as they stand now.
    TBatchPlan Plan() const;
    // What the batch will take each column as, with those choices.
    TBatchColumns Columns() const;
    // What the batch still lacks before it can run; empty when it can.
    QString Problem() const;

    // Why the payment orders, the QR codes or the register cannot be made
    // now; empty when they can.
    QString OrdersProblem() const;
    QString QrProblem() const;
    QString RegisterProblem() const;
    // The saved courts read again (the payment window may have saved one since).
    void ReadCourts();

    bool Running() const;
    // The last run's results (null before the first), also while it runs.
    const TBatchRun *LastRun() const { return Run.get(); }

    void btnOpenClick();
    void btnRunClick();
    void btnCancelClick();
    void btnSaveClick();
    void btnOrdersClick();
    void btnQrClick();
    void btnRegisterClick();

Q_SIGNALS:
    // A run ended: finished, stopped or failed.
    void RunEnded();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void BuildControls();
    void FillRoles();
    void RolesChanged();
    void ShowTotals();
    void RunFinished();
    void FilterChanged();
    void ShowResults();
    void UpdateButtons();
    void ShowNote(const QString &note);
    void BuildPaymentControls();
    QString PurposeProblem() const;
    QString CourtProblem() const;
    void StartRun(const TBatchPayments &payments);

    std::unique_ptr<Ui::TfrmBatch> ui;
    TBatchRowsModel *Rows = nullptr;
    QTimer *ProgressTimer = nullptr;
    std::unique_ptr<QTemporaryDir> Scratch;
    TBatchSource FSource;
    std::unique_ptr<TBatchRun> Run;
    bool FFilling = false;
    TBatchRequisites Requisites;
    QComboBox *cmbPayee = nullptr;
    QLineEdit *edtPurpose = nullptr;
    QSpinBox *spnFirstNumber = nullptr;
    QPushButton *btnOrders = nullptr, *btnQr = nullptr, *btnRegister = nullptr;
};
