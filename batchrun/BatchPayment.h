#pragma once
// A batch with the court's requisites: every row with a duty above zero gets
// the text of a payment QR code for it, and, with the paying company's
// requisites, a payment order in the bank-client file, numbered on from the
// first number. The rows of one batch often go to different courts: the
// columns oktmo and kbk replace the payee's for their row, purpose names the
// payment, payer_name, payer_inn and payer_address add the person paying.
// Orders are written as the rows come, so memory does not grow with the batch.

#include "batch/PurposeTemplate.h"
#include "batchrun/InputEncoding.h"
#include "batchrun/OutputFile.h"
#include "payments/BankClientFile.h"
#include "payments/BudgetIndicators.h"
#include "payments/PaymentQrText.h"
#include "payments/Requisites.h"

#include <QDate>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TBatchPayment {
public:
    // The court's requisites, and with an orders file the paying company's
    // (`payer`); null with `error` when the orders file cannot be opened. The
    // requisites have passed their checks.
    static std::unique_ptr<TBatchPayment> Make(const TRequisites &payee, const TRequisites &payer,
                                               const std::string &ordersFile, long long firstNumber, std::string &error);

    // The header's names, in UTF-8.
    void FindColumns(const std::vector<std::string> &names);
    // Bound to the header already.
    void SetPurposeTemplate(const TPurposeTemplate &purpose) { Template = purpose; }
    static const char *QrColumnName() { return "qr"; }

    // For a row whose duty was computed: its QR text (UTF-8) in `qr`, and an
    // order written when `roubles` is above zero. An empty text, or what is
    // wrong with the row's own requisites.
    std::string Row(const std::vector<std::string> &row, const TInputEncoding &encoding, std::int64_t roubles,
                    std::string &qr);

    // The number of the order the last row got; 0 when it got none.
    long long LastOrder() const { return LastOrderNumber; }

    // The orders file closed and put in place; false with `error` when it could not be.
    bool Finish(std::string &error);
    // What the rows' payments changed (a value shortened, a letter the code
    // page lacks), each said once, at most a screenful; and the indicators' notice.
    QStringList Notes() const;

private:
    static constexpr std::size_t None = std::size_t(-1);
    struct TColumns {
        std::size_t Oktmo = None, Kbk = None, Purpose = None, PayerName = None, PayerInn = None, PayerAddress = None;
    };

    TBatchPayment() = default;
    void Note(const QString &note);
    QString Cell(const std::vector<std::string> &row, std::size_t column, const TInputEncoding &encoding);

    TRequisites Payee;
    TBudgetIndicators Indicators;
    // Kept from row to row, so that a row copies nothing it does not change.
    TPaymentQrRequest Request;
    TPaymentOrder Order;
    TColumns Columns;
    TPurposeTemplate Template;
    std::vector<QString> TemplateCells;
    long long LastOrderNumber = 0;
    std::string Scratch;
    bool WithOrders = false;
    std::unique_ptr<TOutputFile> OrdersFile;
    std::unique_ptr<TBankClientWriter> Orders;
    QDate Today;
    QStringList DistinctNotes;
    long long MoreNotes = 0;
};
