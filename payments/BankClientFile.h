#pragma once
// Payment orders in the bank-client exchange text («1CClientBankExchange»):
// windows-1251, CRLF, a header once, then one block per order as it comes,
// then «КонецФайла». The writer streams, so a batch of a million orders keeps
// one order in memory. The small reader parses such a file back.

#include "payments/BudgetIndicators.h"
#include "payments/PayerRequisites.h"
#include "payments/Requisites.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QIODevice;

struct TBankClientHeader {
    QString Sender;        // Отправитель: the program's name
    QString Receiver;      // Получатель: may stay empty
    QDateTime Created;     // ДатаСоздания, ВремяСоздания
    QDate PeriodStart;     // ДатаНачала
    QDate PeriodEnd;       // ДатаКонца
    QString PayerAccount;  // РасчСчет
};

struct TPaymentOrder {
    QDate Date;
    qint64 SumKopecks = 0;
    TPayerOrganisation Payer;
    TRequisites Payee;     // normalised values are written
    QString Purpose;       // НазначениеПлатежа
    TBudgetIndicators Indicators;
    QString Uin;           // Код; empty: the payee's УИН, else «0»
};

class TBankClientWriter {
public:
    // Nothing is written until the first order or Finish().
    TBankClientWriter(QIODevice &out, TBankClientHeader header, qint64 firstNumber = 1);
    TBankClientWriter(const TBankClientWriter &) = delete;
    TBankClientWriter &operator=(const TBankClientWriter &) = delete;

    // Writes one block numbered with the next number. Returns the notes for the
    // person: characters windows-1251 lacks, replaced by "?". False from Ok()
    // after a write error of the device.
    QStringList Write(const TPaymentOrder &order);
    // The closing line; the header too when no order came.
    void Finish();

    qint64 NextNumber() const { return NextNumber_; }
    qint64 Written() const { return Written_; }
    bool Ok() const { return Ok_; }

private:
    void WriteHeader();
    void Line(const QString &key, const QString &value);
    void Flush();

    QIODevice &Out_;
    TBankClientHeader Header_;
    qint64 NextNumber_;
    qint64 Written_ = 0;
    bool HeaderDone_ = false;
    bool Finished_ = false;
    bool Ok_ = true;
    QString Pending_;
    QString Lost_;
    QDate OrderDate_;       // a batch's orders share their date: its text made once
    QString OrderDateText_;
};

using TBankClientFields = std::vector<std::pair<QString, QString>>;

struct TBankClientDocument {
    QString Kind;             // the value of СекцияДокумент
    TBankClientFields Fields; // in the order of the file
    QString Value(const QString &key) const;
};

struct TBankClientFile {
    QString Error;            // empty when the file was read to КонецФайла
    TBankClientFields Header; // the lines between the first and the first СекцияДокумент
    std::vector<TBankClientDocument> Documents;
    bool CrLf = true;         // every line ended with CR LF
    QString HeaderValue(const QString &key) const;
};

// windows-1251 bytes as written by TBankClientWriter (UTF-8 is read too).
TBankClientFile ReadBankClientFile(const QByteArray &bytes);
