/*
 * Turns saved courts into single-line settings values and back. Save looks through the entries for
 * one with the same title, or else picks a free number, and writes what Compose gives; Read passes
 * each entry through Parse and sorts the results into courts and damaged names. An empty title is
 * the sign of damage between Parse and its callers. Nothing is cached here: both Read and Save
 * open the settings anew.
 */
#include "paywindow/SavedCourts.h"

#include "payments/RequisiteChecks.h"
#include "settings/ZelvSettings.h"

#include <algorithm>
#include <utility>

namespace {

const QString Section = QStringLiteral("PaymentCourts");
const QString KeyPrefix = QStringLiteral("Court");
const QChar Separator = QLatin1Char('|');

// The payee's fields a court is kept with: the nine and the УИН.
std::vector<TRequisiteField> KeptFields()
{
    // Compose writes the fields in this order; Parse takes them in any order but refuses a key
    // outside this list.
    std::vector<TRequisiteField> fields(PayeeMandatoryFields().begin(), PayeeMandatoryFields().end());
    fields.push_back(TRequisiteField::UIN);
    return fields;
}

// The keys of the courts' section in file order, each once, with the value the store reads for it.
std::vector<std::pair<QString, QString>> CourtEntries(const TMemIniFile &settings)
{
    std::vector<std::pair<QString, QString>> entries;
    for (const TIniSection &section : settings.Sections()) {
        if (section.Name.compare(Section, Qt::CaseInsensitive) != 0)
            continue;
        for (const QString &line : section.Lines) {
            // A line without "=" gives an empty key, which fails the prefix test below and is
            // skipped.
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            const QString key = StripIniBlanks(QStringView(line).left(equals < 0 ? 0 : equals)).toString();
            // Keys are compared without regard to case, so "court1" after "Court1" counts as a
            // repeat and is left out.
            if (!key.startsWith(KeyPrefix, Qt::CaseInsensitive)
                || std::any_of(entries.cbegin(), entries.cend(),
                               [&](const auto &e) { return e.first.compare(key, Qt::CaseInsensitive) == 0; }))
                continue;
            entries.emplace_back(key, settings.ReadString(Section, key, QString()));
        }
        // A second section of the same name further down is not looked at.
        break;
    }
    return entries;
}

QString Clean(QString text)
{
    // A separator inside a title or value would be read back as the start of another field, so
    // "A|B" is stored as "A/B". An "=" may stay, because Parse cuts each part at its first one.
    return text.replace(Separator, QLatin1Char('/')).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
}

} // namespace

namespace SavedCourts {

QString Compose(const TSavedCourt &court)
{
    QString value = Clean(court.Title);
    for (const TRequisiteField field : KeptFields())
        if (court.Payee.Has(field))
            value += Separator + PayeeQrKey(field) + QLatin1Char('=') + Clean(court.Payee.Value(field));
    return value;
}

TSavedCourt Parse(const QString &value)
{
    const QStringList parts = value.split(Separator);
    TSavedCourt court;
    const QString title = parts.value(0).trimmed();
    const std::vector<TRequisiteField> fields = KeptFields();
    // Part 0 is the title, the rest are key=value. One bad part rejects the whole entry: no "=",
    // nothing before it, an unknown key, or a field that already has a value.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype equals = parts[i].indexOf(QLatin1Char('='));
        const QString key = parts[i].left(equals);
        auto field = std::find_if(fields.begin(), fields.end(), [&](TRequisiteField f) { return PayeeQrKey(f) == key; });
        if (equals <= 0 || field == fields.end() || court.Payee.Has(*field))
            return {};
        court.Payee.Set(*field, parts[i].mid(equals + 1));
    }
    // The title is set only after the checks pass, so a caller never sees a title on a block with
    // errors. Warnings alone do not reject it.
    if (title.isEmpty() || HasErrors(CheckRequisites(court.Payee)))
        return {};
    court.Title = title;
    return court;
}

TSavedCourts Read()
{
    const TZelvSettings settings;
    TSavedCourts read;
    QStringList damaged;
    for (const auto &[key, value] : CourtEntries(settings)) {
        TSavedCourt court = Parse(value);
        if (court.Title.isEmpty()) {
            // A damaged entry is named by the text before its first separator, or by its key when
            // that text is blank.
            const QString title = value.section(Separator, 0, 0).trimmed();
            damaged << (title.isEmpty() ? key : QStringLiteral("«") + title + QStringLiteral("»"));
            continue;
        }
        // A later entry of the same title is an older copy left by hand: the first wins.
        if (std::none_of(read.Courts.cbegin(), read.Courts.cend(),
                         [&](const TSavedCourt &c) { return c.Title == court.Title; }))
            read.Courts.push_back(std::move(court));
    }
    if (!damaged.isEmpty())
        read.Damaged = (damaged.size() == 1 ? QStringLiteral("Сохранённый суд %1 не прочитан: запись в файле настроек "
                                                             "повреждена или реквизиты не проходят проверку. Он не показан "
                                                             "и остался в файле как был")
                                            : QStringLiteral("Сохранённые суды %1 не прочитаны: записи в файле настроек "
                                                             "повреждены или реквизиты не проходят проверку. Они не показаны "
                                                             "и остались в файле как были"))
                           .arg(damaged.join(QStringLiteral(", ")));
    return read;
}

void Save(const TSavedCourt &court)
{
    TZelvSettings settings;
    QString freeKey;
    int next = 1;
    for (const auto &[key, value] : CourtEntries(settings)) {
        // The number follows the highest one in use, gaps are not filled: Court1 and Court3 give
        // Court4. A suffix that is not a number counts as 0. Damaged entries count too, as this
        // stands before the parsing.
        next = std::max(next, key.mid(KeyPrefix.size()).toInt() + 1);
        const TSavedCourt kept = Parse(value);
        // Stored titles went through Clean, so the new one is cleaned before comparing. The first
        // match is taken because Read shows the first of equal titles; replacing a later one would
        // leave the old court in the list.
        if (!kept.Title.isEmpty() && kept.Title == Clean(court.Title) && freeKey.isEmpty())
            freeKey = key;
    }
    // A damaged entry is never overwritten: a new court takes a number after every one.
    settings.WriteString(Section, freeKey.isEmpty() ? KeyPrefix + QString::number(next) : freeKey, Compose(court));
    settings.UpdateFile();
}

} // namespace SavedCourts
