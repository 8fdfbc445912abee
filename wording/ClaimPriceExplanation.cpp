/*
 * Turns a finished claim calculation into Russian text: a title, rate and reason for the rows,
 * notes, a refusal and a closing sentence. It computes no money itself; amounts, periods and flags
 * come from the result, while the input decides between penalty and interest wording. The small
 * formatters for amounts, percents and days are shared by the longer texts, so a change in one
 * shows in all of them. A refused claim gets its words from ClaimRefusalText(), which is empty
 * when there was no problem; the other functions do not look at the refusal.
 */
#include "wording/ClaimPriceExplanation.h"

#include "claimprice/KeyRateTable.h"
#include "wording/ExplanationText.h"

namespace {

// Shows at least two decimals and more when the value has them, so no digit is lost: 9.5 becomes
// «9,50 %» and 0.125 becomes «0,125 %». The no-break space keeps the sign on the line of its
// number.
QString Percent(const TExactDecimal &percent)
{
    return ShownAmount(QString::fromStdString(percent.ToFixed(std::max(2u, percent.Decimals())))) + NoBreak +
           QLatin1Char('%');
}

QString Roubles(const TExactDecimal &value)
{
    return ShownKopecks(value) + NoBreak + QStringLiteral("руб.");
}

// The one switch between the two wordings. A kind other than Penalty is worded as interest under
// article 395, so a new kind would need its own branch in the callers.
bool IsPenalty(const TClaimInput &input)
{
    return input.Kind == TAccrualKind::Penalty;
}

} // namespace

// Two decimals are a minimum, not a rounding: 17500 gives «17 500,00», but a value with three
// decimals keeps all three. Callers that want whole kopecks must pass a rounded value.
QString ShownKopecks(const TExactDecimal &value)
{
    return ShownAmount(QString::fromStdString(value.ToFixed(std::max(2u, value.Decimals()))));
}

// An invalid date gives an empty string, which would leave a hole in the sentence around it.
QString ShownDay(const QDate &day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

QString ClaimTitle(const TClaimInput &input)
{
    return IsPenalty(input) ? QStringLiteral("Расчёт неустойки")
                            : QStringLiteral("Расчёт процентов по ст.") + NoBreak + QStringLiteral("395 ГК РФ");
}

// In the nominative, to stand in the middle of a sentence; ClaimTitle() has the genitive after
// «Расчёт».
QString AccrualName(const TClaimInput &input)
{
    return IsPenalty(input) ? QStringLiteral("неустойка")
                            : QStringLiteral("проценты по ст.") + NoBreak + QStringLiteral("395 ГК РФ");
}

QString ShownRate(const TClaimInput &input, const TAccrualPeriod &row)
{
    // RateText serves only as the sign that the row has a rate; the number shown comes from
    // RatePercent.
    if (row.RateText.empty())
        return QString();
    if (!IsPenalty(input))
        return Percent(row.RatePercent);
    switch (input.Penalty.Basis) {
    case TPenaltyBasis::PercentPerDay:
        return Percent(row.RatePercent) + QStringLiteral(" в день");
    case TPenaltyBasis::PercentPerYear:
        return Percent(row.RatePercent) + QStringLiteral(" годовых");
    case TPenaltyBasis::KeyRateShare:
        break;
    }
    // Reached for a share of the key rate. The share and the full rate are shown side by side, not
    // multiplied: ShareOf 300 with 9.5 gives «1/300 × 9,50 %».
    return QStringLiteral("1/") + QString::number(input.Penalty.ShareOf) + Times + Percent(row.RatePercent);
}

QString PeriodReason(const TAccrualPeriod &row)
{
    switch (row.Kind) {
    case TPeriodKind::Accrual:
        // A row shortened by the cap still accrues, yet gets words here. A non-empty reason
        // therefore does not prove that the row's amount is zero.
        return row.CutByCap ? QStringLiteral("до предела неустойки") : QString();
    case TPeriodKind::CapReached:
        return QStringLiteral("предел неустойки достигнут");
    case TPeriodKind::Moratorium:
        break;
    }
    // A moratorium kind other than Of2022 is worded as the one of 2020.
    return row.Moratorium == TMoratoriumKind::Of2022 ? QStringLiteral("мораторий 2022 г.")
                                                     : QStringLiteral("мораторий 2020 г.");
}

QStringList ClaimNotes(const TClaimInput &input, const TClaimResult &result)
{
    // The notes are appended in the order in which they are read, each under its own condition.
    // The last two have none, so the list is not empty for any claim.
    QStringList notes;
    const TClaimNotes &n = result.Notes;
    // Interest always rests on the key rate, a penalty only when it is set as a share of it. A
    // contract percentage needs no source for its rates.
    const bool keyRate = !IsPenalty(input) || input.Penalty.Basis == TPenaltyBasis::KeyRateShare;
    if (keyRate)
        notes << QStringLiteral("Ставки: ") + QString::fromUtf8(KeyRateSource()) + QLatin1Char('.');
    if (!IsPenalty(input))
        notes << QStringLiteral("С 01.08.2016 проценты по ст.") + NoBreak +
                     QStringLiteral("395 ГК РФ начисляются по ключевой ставке Банка России, действовавшей в "
                                    "каждый период (Федеральный закон от 03.07.2016 № 315-ФЗ).");
    if (n.GivenRateUsed)
        notes << QStringLiteral("Часть ставок указана вами, а не взята из таблицы программы: строки с ними "
                                "отмечены.");
    // HeldFrom and HeldTo are the days on which the old rate was really used, RateHeldTo is the
    // date the person gave. It is dereferenced unchecked, so HeldRateUsed may be set only when the
    // input has that date.
    if (n.HeldRateUsed)
        notes << QStringLiteral("С ") + ShownDay(n.HeldFrom) + QStringLiteral(" по ") + ShownDay(n.HeldTo) +
                     QStringLiteral(" взята последняя известная ставка: по вашим словам, она действовала до ") +
                     ShownDay(*input.RateHeldTo) + QLatin1Char('.');
    if (n.OneSource.YearDays)
        notes << QStringLiteral("Сумма за день — долг × ставка ÷ число дней в году этого дня (365 или 366): "
                                "правило по одному источнику и практике судебных расчётов.");
    if (n.OneSource.FromDayAfterDue)
        notes << QStringLiteral("Начисление идёт со дня, следующего за днём, когда сумма должна была быть "
                                "уплачена (ст. 191 ГК РФ; по одному источнику).");
    if (n.OneSource.PaymentDayCounted)
        notes << QStringLiteral("День оплаты входит в период начисления; оплата уменьшает долг со следующего "
                                "дня (так считают судебные расчёты; по одному источнику). Оплата гасит сначала "
                                "самую раннюю сумму.");
    if (n.Moratorium2022Applied)
        notes << QStringLiteral("С 01.04.2022 по 01.10.2022 на суммы, срок которых наступил до 01.04.2022, "
                                "ничего не начислено: ") +
                     QString::fromUtf8(MoratoriumOf(TMoratoriumKind::Of2022).Provision) +
                     QStringLiteral(", п. 7 постановления Пленума ВС РФ от 24.12.2020 № 44. Обязательство "
                                    "считается возникшим в день, когда сумма должна была быть уплачена.");
    if (n.Moratorium2022Off)
        notes << QStringLiteral("Мораторий 2022 г. не применён по вашему указанию: должник от него отказался.");
    if (n.Moratorium2020Applied)
        notes << QStringLiteral("Применён и мораторий 2020 г. (с 06.04.2020 по 07.01.2021) — по вашему "
                                "указанию, что должник был в перечне: ") +
                     QString::fromUtf8(MoratoriumOf(TMoratoriumKind::Of2020).Provision) + QLatin1Char('.');
    if (IsPenalty(input)) {
        notes << QStringLiteral("Ставка неустойки и её предел — условия договора, указанные вами.");
        // RateOn is tested before it is dereferenced. Without it the note is left out, since no
        // single day fixes the rate.
        if (input.Penalty.Basis == TPenaltyBasis::KeyRateShare && input.Penalty.RateOn)
            notes << QStringLiteral("Ставка одна на весь срок: действовавшая на ") +
                         ShownDay(*input.Penalty.RateOn) + QLatin1Char('.');
        // Inside the penalty branch, so the flag has no effect on a claim for interest.
        if (n.CapReached)
            notes << QStringLiteral("Неустойка достигла предела и дальше не начислялась.");
    }
    // Rounding each row and rounding the sum can part. Two rows of 10.004 are shown as 10.00 each
    // and add up to 20.00, while the exact 20.008 rounds to 20.01.
    if (n.RowsDifferFromTotal)
        notes << QStringLiteral("Итог — сумма точных значений строк, округлённая до копейки; сумма показанных "
                                "строк (") +
                     ShownKopecks(n.ShownRowsSum) + QStringLiteral(") отличается от него на копейку.");
    // The default value serves as zero, so the note appears only for a real excess.
    if (n.Overpaid > TExactDecimal())
        notes << QStringLiteral("Оплаты больше долга на ") + Roubles(n.Overpaid) +
                     QStringLiteral(": излишек не учтён.");
    notes << QStringLiteral("Проценты и неустойка, которых требует иск, входят в его цену, а их расчёт "
                            "прилагается к иску (по одному источнику).");
    notes << QStringLiteral("Штраф по Закону о защите прав потребителей и компенсация морального вреда в "
                            "расчёт не входят: что включить в требования, решаете вы.");
    return notes;
}

QString ClaimRefusalText(const TClaimInput &input, const TClaimResult &result)
{
    const TClaimRefusal &refusal = result.Refusal;
    // Index counts from 0 and people count from 1, so index 0 reads «оплата 1». Only the payment
    // and addition cases use it.
    const QString index = QString::number(refusal.Index + 1);
    switch (refusal.Problem) {
    case TClaimProblem::None:
        return QString();
    case TClaimProblem::DebtNotPositive:
        return QStringLiteral("сумма долга должна быть больше нуля");
    case TClaimProblem::DueMissing:
        return QStringLiteral("не указан срок уплаты долга");
    case TClaimProblem::ToBeforeDue:
        return QStringLiteral("дата расчёта раньше срока уплаты ") + ShownDay(input.Due);
    case TClaimProblem::PaymentNotPositive:
        return QStringLiteral("оплата ") + index + QStringLiteral(": сумма должна быть больше нуля");
    case TClaimProblem::PaymentAfterTo:
        return QStringLiteral("оплата ") + index + QStringLiteral(" позже даты расчёта ") + ShownDay(input.To);
    case TClaimProblem::AdditionNotPositive:
        return QStringLiteral("добавленная сумма ") + index + QStringLiteral(": сумма должна быть больше нуля");
    case TClaimProblem::AdditionAfterTo:
        return QStringLiteral("добавленная сумма ") + index + QStringLiteral(" позже даты расчёта ") +
               ShownDay(input.To);
    case TClaimProblem::PenaltyRateNotPositive:
        return QStringLiteral("ставка неустойки должна быть больше нуля");
    case TClaimProblem::CapNotPositive:
        return QStringLiteral("предел неустойки должен быть больше нуля");
    case TClaimProblem::RateContradicted:
        // Conflict must be set whenever this problem is reported, as it is dereferenced unchecked.
        // Percent() keeps all decimals, so 16 against 16.001 shows as two different rates.
        return QStringLiteral("ставка на ") + ShownDay(refusal.Day) + QStringLiteral(" указана как ") +
               Percent(refusal.Conflict->Given) + QStringLiteral(", а по таблице программы на этот день ") +
               Percent(refusal.Conflict->Known) + QStringLiteral(": проверьте вставленную таблицу");
    // Leaves the switch, because the words for a missing rate depend on the day and are chosen
    // below.
    case TClaimProblem::NoRate:
        break;
    }
    const QDate day = refusal.Day;
    // The checks go from the special to the general. A day after the last one known is answered
    // first, for interest and penalty alike; the last known day itself does not count as later.
    if (day > KeyRateKnownTo())
        return QStringLiteral("нет ставки на ") + ShownDay(day) +
               QStringLiteral(": программа знает ключевую ставку по ") + ShownDay(KeyRateKnownTo()) +
               QStringLiteral(" и не продолжает её сама");
    // Only for interest: a penalty on an equally early day gets the general answer below. The
    // message spells the date out as 01.08.2016 while the test calls InterestAtKeyRateFrom(), so
    // the two must be changed together.
    if (!IsPenalty(input) && day < InterestAtKeyRateFrom())
        return QStringLiteral("нет ставки на ") + ShownDay(day) +
               QStringLiteral(": до 01.08.2016 проценты по ст.") + NoBreak +
               QStringLiteral("395 ГК РФ считались не по ключевой ставке, а по средним ставкам по вкладам "
                              "(с 01.06.2015) или ставке рефинансирования, которых в программе нет");
    return QStringLiteral("нет ставки на ") + ShownDay(day) + QStringLiteral(": в таблице программы её нет");
}

QString ClaimPriceSentence(const TClaimInput &input, const TClaimResult &result)
{
    // Price, debt and accrual are printed as the result holds them; nothing is added up here, so
    // their agreement is up to the calculation.
    QString text = QStringLiteral("Цена иска ") + Roubles(result.Price) + QStringLiteral(": долг ") +
                   Roubles(result.Outstanding) + QStringLiteral(" и ") + AccrualName(input) + QLatin1Char(' ') +
                   Roubles(result.Total);
    // The span runs from the start of the first row to the end of the last, which is right only
    // while the rows are in order of time. With no rows the phrase is dropped, and front() and
    // back() are not called on an empty list.
    if (!result.Periods.empty())
        text += QStringLiteral(" за период с ") + ShownDay(result.Periods.front().From) + QStringLiteral(" по ") +
                ShownDay(result.Periods.back().To);
    return text + QStringLiteral(" (расчёт приложен).");
}
