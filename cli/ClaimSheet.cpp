#include "cli/ClaimSheet.h"

#include "cli/Diagnostics.h"
#include "cli/OffscreenGui.h"
#include "cli/OutputFile.h"
#include "wording/ClaimPriceExplanation.h"
#include "wording/ExplanationText.h"
#include "wording/HousingPenaltyExplanation.h"

#include <QCoreApplication>
#include <QPdfWriter>

namespace {

QString Roubles(const TExactDecimal &value)
{
    return ShownKopecks(value) + NoBreak + QStringLiteral("руб.");
}

QString DutyRoubles(const TStatementBlock &duty)
{
    return duty.Sum + NoBreak + QStringLiteral("руб.");
}

QString PenaltyTerms(const TPenaltyTerms &terms)
{
    QString text;
    switch (terms.Basis) {
    case TPenaltyBasis::PercentPerDay:
        text = ShownAmount(QString::fromStdString(terms.Percent.ToString())) + NoBreak + QStringLiteral("% в день");
        break;
    case TPenaltyBasis::PercentPerYear:
        text = ShownAmount(QString::fromStdString(terms.Percent.ToString())) + NoBreak + QStringLiteral("% годовых");
        break;
    case TPenaltyBasis::KeyRateShare:
        text = QStringLiteral("1/") + QString::number(terms.ShareOf) + QStringLiteral(" ключевой ставки в день");
        if (terms.RateOn)
            text += QStringLiteral(", по ставке на ") + ShownDay(*terms.RateOn);
        break;
    }
    if (terms.Cap == TPenaltyCap::Sum)
        text += QStringLiteral(", не более ") + Roubles(terms.CapValue);
    else if (terms.Cap == TPenaltyCap::ShareOfDebt)
        text += QStringLiteral(", не более ") + ShownAmount(QString::fromStdString(terms.CapValue.ToString())) +
                NoBreak + QStringLiteral("% долга");
    return text;
}

QString DatedSums(const std::vector<TDatedSum> &sums)
{
    QStringList parts;
    for (const TDatedSum &sum : sums)
        parts << ShownDay(sum.Day) + QStringLiteral(" — ") + Roubles(sum.Sum);
    return parts.join(QStringLiteral("; "));
}

void AddDutyTotals(TPriceSheet &sheet, const TStatementBlock &duty, const QString &price)
{
    sheet.Totals.push_back({QStringLiteral("Цена иска"), price});
    sheet.Totals.push_back({QStringLiteral("Госпошлина с цены иска"), DutyRoubles(duty)});
    for (const QString &line : duty.Lines)
        sheet.Notes << QStringLiteral("Госпошлина: ") + line + QLatin1Char('.');
}

} // namespace

TPriceSheet ComposeClaimSheet(const TClaimInput &input, const TClaimResult &result, const TStatementBlock &duty,
                              const QStringList &notes)
{
    TPriceSheet sheet;
    sheet.Title = ClaimTitle(input);
    sheet.Date = QDate::currentDate();
    sheet.Facts.push_back({QStringLiteral("Сумма долга"), Roubles(input.Debt)});
    sheet.Facts.push_back({QStringLiteral("Срок оплаты"), ShownDay(input.Due)});
    sheet.Facts.push_back({QStringLiteral("Расчёт по"), ShownDay(input.To) + QStringLiteral(" включительно")});
    if (input.Kind == TAccrualKind::Penalty)
        sheet.Facts.push_back({QStringLiteral("Неустойка по договору"), PenaltyTerms(input.Penalty)});
    if (!input.Payments.empty())
        sheet.Facts.push_back({QStringLiteral("Оплаты"), DatedSums(input.Payments)});
    if (!input.Additions.empty())
        sheet.Facts.push_back({QStringLiteral("Увеличения долга"), DatedSums(input.Additions)});
    for (const TAccrualPeriod &row : result.Periods) {
        QString note = PeriodReason(row);
        if (row.Kind == TPeriodKind::Accrual && row.RateOrigin != TRateOrigin::Table)
            note = row.RateOrigin == TRateOrigin::Given ? QStringLiteral("ставка указана вами")
                                                        : QStringLiteral("ставка продлена вами");
        sheet.Rows.push_back({ShownDay(row.From), ShownDay(row.To), QString::number(row.Days), ShownKopecks(row.Debt),
                              ShownRate(input, row), row.YearDays ? QString::number(row.YearDays) : QString(),
                              ShownKopecks(row.Amount), note});
    }
    sheet.Totals.push_back({input.Kind == TAccrualKind::Penalty ? QStringLiteral("Итого неустойка")
                                                                : QStringLiteral("Итого проценты"),
                            Roubles(result.Total)});
    sheet.Totals.push_back({QStringLiteral("Долг на ") + ShownDay(input.To), Roubles(result.Outstanding)});
    sheet.Notes = notes;
    AddDutyTotals(sheet, duty, Roubles(result.Price));
    return sheet;
}

TPriceSheet ComposeHousingSheet(const THousingInput &input, const THousingResult &result,
                                const TStatementBlock &duty, const QStringList &notes)
{
    TPriceSheet sheet;
    sheet.Title = HousingTitle(input);
    sheet.Date = QDate::currentDate();
    QStringList charges;
    for (std::size_t i = 0; i < input.Charges.size(); ++i)
        charges << input.Charges[i].Month.toString(QStringLiteral("MM.yyyy")) + QStringLiteral(" — ") +
                       Roubles(input.Charges[i].Sum) + QStringLiteral(", срок ") + ShownDay(result.Due[i]);
    sheet.Facts.push_back({QStringLiteral("Начисления"), charges.join(QStringLiteral("; "))});
    QStringList payments;
    for (const THousingPayment &payment : input.Payments)
        payments << ShownDay(payment.Day) + QStringLiteral(" — ") + Roubles(payment.Sum) +
                        (payment.Month ? QStringLiteral(" за ") + payment.Month->toString(QStringLiteral("MM.yyyy"))
                                       : QString());
    if (!payments.isEmpty())
        sheet.Facts.push_back({QStringLiteral("Оплаты"), payments.join(QStringLiteral("; "))});
    sheet.Facts.push_back({QStringLiteral("Расчёт по"), ShownDay(input.To) + QStringLiteral(" включительно")});
    for (const THousingRow &row : result.Rows) {
        QString note = QStringLiteral("за ") + HousingMonth(input, row);
        if (const QString reason = HousingRowReason(row); !reason.isEmpty())
            note += QStringLiteral("; ") + reason;
        sheet.Rows.push_back({ShownDay(row.From), ShownDay(row.To), QString::number(row.Days), ShownKopecks(row.Debt),
                              HousingShownRate(row), QString(), ShownKopecks(row.Amount), note});
    }
    sheet.Totals.push_back({QStringLiteral("Итого пени"), Roubles(result.Total)});
    sheet.Totals.push_back({QStringLiteral("Долг на ") + ShownDay(input.To), Roubles(result.Outstanding)});
    sheet.Notes = notes;
    AddDutyTotals(sheet, duty, Roubles(result.Price));
    return sheet;
}

bool WriteClaimSheet(const TPriceSheet &sheet, const std::string &fileName)
{
    const TOffscreenGui gui;
    TOutputFile file(fileName);
    bool written = file.Open();
    if (written) {
        QPdfWriter writer(&file.Device());
        SetPriceSheetPageLayout(writer);
        writer.setResolution(300);
        writer.setTitle(sheet.Title);
        writer.setCreator(QStringLiteral("gosposhlina-duty"));
        PaintPriceSheet(sheet, writer);
    }
    if (!written || !file.Commit()) {
        PrintError(file.Error());
        return false;
    }
    return true;
}
