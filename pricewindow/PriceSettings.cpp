/*
 * Turns the window's inputs into the text entries of one settings section and back. Read starts
 * from the defaults of TPriceInputs and replaces what it can make out, gathering the keys it could
 * not into one note. Values makes the opposite list for the writer, with the payments numbered
 * from 1. Both use the same name tables, key names and line joint, so a change on one side must be
 * made on the other, or a saved entry no longer reads back.
 */
#include "pricewindow/PriceSettings.h"

#include "platform/MemIniFile.h"

#include <QStringList>

namespace {

const QString Yes = QStringLiteral("1");

struct TNamed {
    int Value;
    const char *Name;
};
// The enums are stored by these names and not by number, so a renamed entry makes the values
// already saved unreadable, while a renumbered enumerator does not.
constexpr TNamed Kinds[] = {{int(TPriceKind::Interest), "interest"},
                            {int(TPriceKind::Penalty), "penalty"},
                            {int(TPriceKind::Housing), "housing"}};
constexpr TNamed Units[] = {{int(TPenaltyUnit::PerDay), "day"},
                            {int(TPenaltyUnit::PerYear), "year"},
                            {int(TPenaltyUnit::KeyRateShare), "keyrate"}};
constexpr TNamed After2026Rules[] = {{int(THousingRuleAfter2026::NotGiven), "none"},
                                     {int(THousingRuleAfter2026::General), "general"},
                                     {int(THousingRuleAfter2026::Special), "special"}};
constexpr TNamed PaymentKinds[] = {{int(TPaymentKind::Payment), "payment"},
                                   {int(TPaymentKind::Addition), "addition"},
                                   {int(TPaymentKind::Charge), "charge"}};

// A value with no entry in the table gives an empty string, which Read takes as a key not set: the
// default stays and nothing is reported.
template <std::size_t N> QString NameOf(const TNamed (&names)[N], int value)
{
    for (const TNamed &n : names)
        if (n.Value == value)
            return QString::fromLatin1(n.Name);
    return {};
}

// Answers -1 for an unknown name, so no enumerator in these tables may have a negative value.
template <std::size_t N> int ValueOf(const TNamed (&names)[N], const QString &name)
{
    for (const TNamed &n : names)
        if (name.compare(QLatin1String(n.Name), Qt::CaseInsensitive) == 0)
            return n.Value;
    return -1;
}

// Lines of a pasted text in one value: the file has one line a key.
const QString LineJoint = QStringLiteral(" | ");

} // namespace

namespace PriceSettings {

const QString Section = QStringLiteral("ClaimPrice");

TStoredPrice Read(const TMemIniFile &file)
{
    TStoredPrice stored;
    TPriceInputs &in = stored.Inputs;
    QStringList damaged;
    const auto text = [&](const char *key) { return file.ReadString(Section, QString::fromLatin1(key), QString()).trimmed(); };
    // A missing or empty key is plainly off. Any text other than 1 or 0 also reads as off, but its
    // key goes into the damaged note.
    const auto flag = [&](const char *key) {
        const QString value = text(key);
        if (!value.isEmpty() && value != Yes && value != QLatin1String("0"))
            damaged << QString::fromLatin1(key);
        return value == Yes;
    };
    in.Debt = text("Debt");
    in.Due = text("Due");
    if (const QString kind = text("Kind"); !kind.isEmpty()) {
        const int value = ValueOf(Kinds, kind);
        if (value < 0)
            damaged << QStringLiteral("Kind");
        else
            in.Kind = TPriceKind(value);
    }
    in.PenaltyRate = text("PenaltyRate");
    if (const QString unit = text("PenaltyUnit"); !unit.isEmpty()) {
        const int value = ValueOf(Units, unit);
        if (value < 0)
            damaged << QStringLiteral("PenaltyUnit");
        else
            in.PenaltyUnit = TPenaltyUnit(value);
    }
    in.Cap = text("Cap");
    in.CapIsShare = flag("CapIsShare");
    in.RateOn = text("RateOn");
    in.MoratoriumOptOut = flag("MoratoriumOptOut");
    in.Moratorium2020 = flag("Moratorium2020");
    in.CapitalRepair = flag("CapitalRepair");
    if (const QString rule = text("HousingAfter2026"); !rule.isEmpty()) {
        const int value = ValueOf(After2026Rules, rule);
        if (value < 0)
            damaged << QStringLiteral("HousingAfter2026");
        else
            in.After2026 = THousingRuleAfter2026(value);
    }
    in.RateHeldTo = text("RateHeldTo");
    in.Rates = text("Rates").replace(LineJoint, QStringLiteral("\n"));
    in.Claimant = text("Claimant");
    in.Defendant = text("Defendant");
    in.CaseNumber = text("Case");
    bool countRead = false;
    const int count = file.ReadString(Section, QStringLiteral("Payments"), QStringLiteral("0")).toInt(&countRead);
    // A count that is not a number is noted and no payment is read. One above 100000 is noted too,
    // but the loop still reads the first 100000 rows.
    if (!countRead || count < 0 || count > 100000)
        damaged << QStringLiteral("Payments");
    for (int i = 1; countRead && i <= count && i <= 100000; ++i) {
        const QString key = QStringLiteral("Payment") + QString::number(i);
        const QString value = file.ReadString(Section, key, QString());
        const QStringList parts = value.split(QLatin1Char('|'));
        // kind|date|sum, and |month or due date where the row names one.
        const int kind = parts.size() == 3 || parts.size() == 4 ? ValueOf(PaymentKinds, parts[0].trimmed()) : -1;
        if (kind < 0) {
            damaged << key;
            continue;
        }
        in.Payments.push_back({TPaymentKind(kind), parts[1].trimmed(), parts[2].trimmed(),
                               parts.size() == 4 ? parts[3].trimmed() : QString()});
    }
    if (!damaged.isEmpty())
        stored.Damaged = QStringLiteral("Из файла настроек не прочитано и пропущено: ") + damaged.join(QStringLiteral(", "))
                         + QStringLiteral(" (раздел [") + Section + QStringLiteral("])");
    return stored;
}

// Lists the empty fields as well, so that a value the person cleared replaces the one saved
// before.
TIniKeyClaim::Values Values(const TPriceInputs &in, int previousPayments)
{
    const auto flag = [](bool on) { return on ? Yes : QStringLiteral("0"); };
    TIniKeyClaim::Values values{
        {QStringLiteral("Debt"), in.Debt},
        {QStringLiteral("Due"), in.Due},
        {QStringLiteral("Kind"), NameOf(Kinds, int(in.Kind))},
        {QStringLiteral("PenaltyRate"), in.PenaltyRate},
        {QStringLiteral("PenaltyUnit"), NameOf(Units, int(in.PenaltyUnit))},
        {QStringLiteral("Cap"), in.Cap},
        {QStringLiteral("CapIsShare"), flag(in.CapIsShare)},
        {QStringLiteral("RateOn"), in.RateOn},
        {QStringLiteral("MoratoriumOptOut"), flag(in.MoratoriumOptOut)},
        {QStringLiteral("Moratorium2020"), flag(in.Moratorium2020)},
        {QStringLiteral("CapitalRepair"), flag(in.CapitalRepair)},
        {QStringLiteral("HousingAfter2026"), NameOf(After2026Rules, int(in.After2026))},
        {QStringLiteral("RateHeldTo"), in.RateHeldTo},
        {QStringLiteral("Rates"), QString(in.Rates).replace(QLatin1Char('\n'), LineJoint)},
        {QStringLiteral("Claimant"), in.Claimant},
        {QStringLiteral("Defendant"), in.Defendant},
        {QStringLiteral("Case"), in.CaseNumber},
        {QStringLiteral("Payments"), QString::number(in.Payments.size())},
    };
    int i = 0;
    for (const TPaymentRow &row : in.Payments) {
        // A bar inside a cell would tear the entry apart when read back.
        const auto cell = [](QString text) { return text.replace(QLatin1Char('|'), QLatin1Char('/')); };
        QString value = NameOf(PaymentKinds, int(row.Kind)) + QLatin1Char('|') + cell(row.Date) + QLatin1Char('|') + cell(row.Sum);
        // The fourth part is left out when blank, which Read accepts as a row of three.
        if (!row.For.trimmed().isEmpty())
            value += QLatin1Char('|') + cell(row.For);
        values.append({QStringLiteral("Payment") + QString::number(++i), value});
    }
    // With 5 payments written before and 3 now, i ends at 3 and Payment4 and Payment5 are set to
    // empty. Read stops at the new count and does not reach them.
    for (int k = i + 1; k <= previousPayments; ++k)
        values.append({QStringLiteral("Payment") + QString::number(k), QString()});
    return values;
}

} // namespace PriceSettings
