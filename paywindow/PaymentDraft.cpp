/*
 * Turns a payment draft into a verdict, and the two together into what is printed or shown.
 * Evaluate reads the sum, resolves the indicators and stops at the first obstacle; a draft without
 * one goes on to the QR composer, whose own errors can still hold it back. The receipt, the
 * payment order and the check text take the draft along with its outcome, so the draft must not
 * change between Evaluate and those calls.
 */
#include "paywindow/PaymentDraft.h"

#include "paydocs/PrintedQr.h"
#include "payments/PaymentSum.h"

#include <algorithm>

namespace {

// The result points into the caller's list, so that list must outlive it. Faults of another
// severity are passed over and do not hold the payment back.
const TRequisiteFault *FirstError(const TRequisiteFaults &faults)
{
    for (const TRequisiteFault &fault : faults)
        if (fault.Severity == TFaultSeverity::Error)
            return &fault;
    return nullptr;
}

// Groups of four digits, as a person compares an account with paper.
QString GroupedAccount(const QString &account)
{
    QString grouped;
    for (qsizetype i = 0; i < account.size(); ++i) {
        // Index 0 is excluded, or the text would open with a separator. Twenty digits get one
        // before indexes 4, 8, 12 and 16: five groups, kept on one line by the no-break spaces.
        if (i > 0 && i % 4 == 0)
            grouped += QChar(0x00A0);
        grouped += account[i];
    }
    return grouped;
}

TPayerPerson QrPayer(const TPaymentDraft &draft)
{
    if (!draft.Organisation)
        return draft.Person;
    // An organisation is named in the payment order; the QR code carries only its ИНН.
    TPayerPerson payer;
    payer.INN = draft.OrganisationBlock.Value(TRequisiteField::INN);
    return payer;
}

} // namespace

TDraftOutcome Evaluate(const TPaymentDraft &draft)
{
    TDraftOutcome outcome;
    outcome.SumKopecks = ReadSumKopecks(draft.Sum);
    // Set whatever else is wrong, so an unread sum is reported even when HeldBack names the court.
    if (!outcome.SumKopecks)
        outcome.SumFault = draft.Sum.trimmed().isEmpty()
                               ? QStringLiteral("Сумма не указана")
                               : QStringLiteral("Сумма «") + draft.Sum.trimmed()
                                     + QStringLiteral("» не прочитана: нужны рубли больше нуля и не более двух знаков копеек");
    outcome.Indicators = ResolveBudgetIndicators(draft.Payee, draft.GivenIndicators);

    // In the window's reading order: the court, the payment, the payer.
    const auto payeeFields = PayeeMandatoryFields();
    // The first branch that matches gives the message. A payee with no mandatory field at all is
    // asked for before its faults are looked at; a single filled one is enough to move on to
    // PayeeFaults.
    if (std::none_of(payeeFields.begin(), payeeFields.end(), [&](TRequisiteField f) { return draft.Payee.Has(f); }))
        outcome.HeldBack = QStringLiteral("Реквизиты суда не введены: вставьте их в поле «Реквизиты суда» или выберите сохранённый суд");
    else if (const TRequisiteFault *fault = FirstError(draft.PayeeFaults))
        outcome.HeldBack = fault->Message;
    else if (!outcome.SumKopecks)
        outcome.HeldBack = outcome.SumFault;
    else if (draft.Purpose.trimmed().isEmpty())
        outcome.HeldBack = QStringLiteral("Назначение платежа не указано");
    else if (const TRequisiteFault *fault = FirstError(draft.IndicatorFaults))
        outcome.HeldBack = fault->Message;
    else if (const TRequisiteFault *fault = FirstError(draft.Organisation ? draft.OrganisationFaults : draft.PersonFaults))
        outcome.HeldBack = fault->Message;
    // The dereference of the sum below relies on this return. A fault's message must therefore not
    // be empty, because an empty HeldBack means ready.
    if (!outcome.HeldBack.isEmpty())
        return outcome;

    TPaymentQrRequest request;
    request.Payee = draft.Payee;
    request.SumKopecks = *outcome.SumKopecks;
    request.Purpose = draft.Purpose.simplified();
    request.Indicators = outcome.Indicators;
    request.Payer = QrPayer(draft);
    outcome.Qr = ComposePrintableQrText(request);
    if (!outcome.Qr.Errors.isEmpty())
        outcome.HeldBack = outcome.Qr.Errors.first();
    return outcome;
}

TReceipt ReceiptOf(const TPaymentDraft &draft, const TDraftOutcome &outcome, QDate checked)
{
    TReceipt receipt;
    receipt.Payee = draft.Payee;
    if (draft.Organisation) {
        receipt.Payer.FullName = draft.OrganisationBlock.Value(TRequisiteField::Name);
        receipt.Payer.INN = draft.OrganisationBlock.Value(TRequisiteField::INN);
    } else {
        receipt.Payer = draft.Person;
    }
    receipt.SumKopecks = outcome.SumKopecks.value_or(0);
    receipt.Purpose = draft.Purpose.simplified();
    receipt.Indicators = outcome.Indicators;
    receipt.QrText = outcome.Qr.Text;
    receipt.Checked = checked;
    return receipt;
}

TPaymentOrder PaymentOrderOf(const TPaymentDraft &draft, const TDraftOutcome &outcome, QDate date)
{
    TPaymentOrder order;
    order.Date = date;
    order.SumKopecks = outcome.SumKopecks.value_or(0);
    order.Payer = PayerOrganisationFrom(draft.OrganisationBlock);
    order.Payee = draft.Payee;
    order.Purpose = draft.Purpose.simplified();
    order.Indicators = outcome.Indicators;
    return order;
}

QString PaymentCheckText(const TPaymentDraft &draft, const TDraftOutcome &outcome)
{
    // The outcome has to come from Evaluate: a default-constructed one also counts as ready, yet
    // has no sum to dereference.
    if (!outcome.Ready())
        return QString();
    return QStringLiteral("Получатель: ") + draft.Payee.Value(TRequisiteField::Name) + QLatin1Char('\n')
           + QStringLiteral("Счёт: ") + GroupedAccount(draft.Payee.Value(TRequisiteField::PersonalAcc)) + QLatin1Char('\n')
           + QStringLiteral("КБК: ") + draft.Payee.Value(TRequisiteField::CBC) + QStringLiteral(", ОКТМО: ")
           + draft.Payee.Value(TRequisiteField::OKTMO) + QLatin1Char('\n')
           + QStringLiteral("Сумма: ") + ReceiptSumText(*outcome.SumKopecks);
}
