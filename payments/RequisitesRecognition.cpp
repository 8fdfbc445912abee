#include "payments/RequisitesRecognition.h"

#include "payments/CheckDigits.h"
#include "payments/RequisiteLabels.h"

#include <QStringView>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using F = TRequisiteField;
using K = TRequisitesKind;

// Digit groups shorter than this are read as parts of one grouped number
// («0310 0643 0000 0001 8500»); a longer one stands on its own, so that
// «7701234567 770101001» stays an ИНН and a КПП.
constexpr qsizetype ShortGroup = 8;
// No code is longer than a 25-digit УИН.
constexpr qsizetype LongestCode = 25;

// The tab is left out on purpose of the rules below: it stays a tab in TLine::Plain, so digit
// groups in neighbouring table cells are not joined into one number.
bool IsBlank(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2007) || c == QChar(0x2009);
}

// ASCII digits, unlike QChar::isDigit, which also accepts the decimal digits of other scripts.
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Letters of any script count, so a Cyrillic «О» typed for a zero stays inside the number's word.
bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber();
}

// One line of the text in three forms of the same length: as written, with
// every kind of space made a plain one (tabs kept: they part fields), and in
// lower case with «е» for «ё» for the labels.
struct TLine {
    QString Written;
    QString Plain;
    QString Lower;
    // One mark per character, set once a label, a value or a number has claimed it. The shape
    // passes start at and run over unmarked characters.
    std::vector<bool> Used;
};

// All forms keep one index space, so a span found in Plain or Lower can be cut straight out of
// Written. Each character is replaced by exactly one other; inserting or dropping any here would
// shift the quotes and the marks.
TLine MakeLine(QStringView written)
{
    TLine line;
    line.Written = written.toString();
    line.Plain = line.Written;
    line.Lower = line.Written;
    for (qsizetype i = 0; i < line.Written.size(); ++i) {
        const QChar c = line.Written[i];
        if (IsBlank(c))
            line.Plain[i] = u' ';
        QChar low = line.Plain[i].toLower();
        // Tested after lowering, so «Ё» and «ё» both become «е».
        if (low == QChar(0x0451))
            low = QChar(0x0435);
        line.Lower[i] = low;
    }
    line.Used.assign(line.Written.size(), false);
    return line;
}

// Where the pattern ends in `text` starting at `at`, or -1. A space of the
// pattern takes one or more spaces (none after «.» or «/»); a «/» or «.» of
// the pattern may have spaces around it in the text.
qsizetype MatchPattern(QStringView text, qsizetype at, const char16_t *pattern)
{
    qsizetype i = at;
    QChar prev;
    for (const char16_t *p = pattern; *p; ++p) {
        const QChar pc(*p);
        if (pc == u' ') {
            const qsizetype from = i;
            while (i < text.size() && text[i] == u' ')
                ++i;
            if (i == from && prev != u'.' && prev != u'/' && prev != u',')
                return -1;
        } else if (pc == u'/' || pc == u'.') {
            qsizetype j = i;
            while (j < text.size() && text[j] == u' ')
                ++j;
            if (j < text.size() && text[j] == pc) {
                i = j + 1;
                if (pc == u'/')
                    while (i < text.size() && text[i] == u' ')
                        ++i;
            } else if (pc == u'/') {
                return -1;
            } // a dropped point is no mismatch: «кор счет», «корр сч»
        } else {
            if (i >= text.size() || text[i] != pc)
                return -1;
            ++i;
        }
        prev = pc;
    }
    // A label ends a word: «банк» is not the start of «банка».
    if (i < text.size() && text[i].isLetter() && prev.isLetter())
        return -1;
    return i;
}

// A label found in a line; `Label` is null for a label whose value is ignored.
struct TLabelHit {
    qsizetype Start = 0;
    qsizetype End = 0; // after the label
    const TRequisiteLabel *Label = nullptr;
};

// Steps over tabs as well, so a value may stand in the next table cell. It knows no limit; callers
// compare the result with theirs.
qsizetype SkipSpaces(const TLine &line, qsizetype i)
{
    while (i < line.Plain.size() && (line.Plain[i] == u' ' || line.Plain[i] == u'\t'))
        ++i;
    return i;
}

// The bracket that closes the one at `open` (brackets nest: «(… счёта (ЕКС))»), or -1.
qsizetype ClosingBracket(const TLine &line, qsizetype open, qsizetype limit)
{
    // For «(счёт (ЕКС))» the depth goes 1, 2, 1, 0, and the last bracket is returned. Brackets
    // still open at the limit give -1.
    int depth = 0;
    for (qsizetype i = open; i < limit; ++i) {
        if (line.Plain[i] == u'(')
            ++depth;
        else if (line.Plain[i] == u')' && --depth == 0)
            return i;
    }
    return -1;
}

// After a label, a remark in brackets with no number in it: «(кор. счёт)»,
// «(101)». Where it ends, or `i` when there is none.
qsizetype SkipRemark(const TLine &line, qsizetype i, qsizetype limit)
{
    const qsizetype open = SkipSpaces(line, i);
    if (open >= limit || line.Plain[open] != u'(')
        return i;
    const qsizetype close = ClosingBracket(line, open, limit);
    if (close < 0)
        return i;
    // Four digits in a row mean the brackets hold a value, not a remark: «(101)» is skipped,
    // «(0310 0643)» is kept. Any other character, a space included, starts the count again.
    qsizetype run = 0;
    for (qsizetype k = open; k < close; ++k) {
        run = IsDigit(line.Plain[k]) ? run + 1 : 0;
        if (run >= 4)
            return i;
    }
    return close + 1;
}

// After a label: a remark, then colons, «№», dashes, «=».
qsizetype SkipLabelTail(const TLine &line, qsizetype i, qsizetype limit)
{
    // Loops because the parts come in any order and number. In «Статус плательщика (101): 01» the
    // first turn takes the remark, the second the colon, and the third stops at «01».
    for (;;) {
        i = SkipSpaces(line, i);
        const qsizetype remarkEnd = SkipRemark(line, i, limit);
        if (remarkEnd != i) {
            i = remarkEnd;
            continue;
        }
        if (i < limit && QStringView(u":№#=-–—").contains(line.Plain[i])) {
            ++i;
            continue;
        }
        return i;
    }
}

// Lets a weak label pass when «:» or «№» comes next, also after a bracketed remark, as in «Счёт
// (казначейский): …». Unlike SkipRemark it does not look at what the brackets hold.
bool FollowedByColon(const TLine &line, qsizetype end)
{
    qsizetype i = SkipSpaces(line, end);
    if (i < line.Plain.size() && line.Plain[i] == u'(') {
        const qsizetype close = ClosingBracket(line, i, line.Plain.size());
        if (close > 0)
            i = SkipSpaces(line, close + 1);
    }
    return i < line.Plain.size() && (line.Plain[i] == u':' || line.Plain[i] == u'№');
}

// Where a label of `pattern` at `i` ends, or -1 when it is none there. A weak
// label counts only before a colon or «№», or when it is a name's word
// («Получатель …») at the start of the line.
qsizetype LabelEnd(const TLine &line, qsizetype i, const char16_t *pattern, bool weak, bool nameWord)
{
    if (pattern[0] != line.Lower[i].unicode())
        return -1;
    const qsizetype end = MatchPattern(line.Lower, i, pattern);
    if (end < 0 || !weak || FollowedByColon(line, end))
        return end;
    return nameWord && SkipSpaces(line, 0) == i ? end : -1;
}

std::vector<TLabelHit> FindLabels(const TLine &line)
{
    std::vector<TLabelHit> hits;
    const QString &low = line.Lower;
    qsizetype i = 0;
    while (i < low.size()) {
        if (!low[i].isLetter() || (i > 0 && IsWordChar(low[i - 1]))) {
            ++i;
            continue;
        }
        TLabelHit best;
        for (const TRequisiteLabel &label : RequisiteLabels()) {
            const bool nameWord = label.Field == TRequisiteField::Name && !label.InnKpp;
            const qsizetype end = LabelEnd(line, i, label.Pattern, label.Weak, nameWord);
            if (end > best.End)
                best = {i, end, &label};
        }
        for (const TIgnoredLabel &label : IgnoredLabels()) {
            const qsizetype end = LabelEnd(line, i, label.Pattern, label.Weak, false);
            if (end > best.End)
                best = {i, end, nullptr};
        }
        if (best.End > i) {
            hits.push_back(best);
            // No label is looked for inside the label's own remark.
            i = SkipRemark(line, best.End, low.size());
        } else {
            ++i;
        }
    }
    return hits;
}

// A run of digits that reads as one number: a first group, then the groups
// shorter than ShortGroup that follow it after one space each, while the
// whole stays a code's length. A group followed by «.», «/», «-», «:» and a
// digit belongs to something else (a date, a phone) and is not joined.
qsizetype DigitRunEnd(const TLine &line, qsizetype start, qsizetype limit)
{
    const QString &s = line.Plain;
    qsizetype i = start;
    while (i < limit && IsDigit(s[i]))
        ++i;
    // The first group may have any length; the limits below apply to the groups joined to it.
    // Callers start on a digit.
    qsizetype digits = i - start;
    for (;;) {
        // Exactly one plain space joins two groups. Two spaces or a tab end the number.
        if (i + 1 >= limit || s[i] != u' ' || !IsDigit(s[i + 1]))
            return i;
        qsizetype j = i + 1;
        while (j < limit && IsDigit(s[j]))
            ++j;
        const qsizetype group = j - i - 1;
        // In «40102810 01.02.2024» the group «01» is followed by a point and a digit, so the date
        // stays out of the number.
        const bool partOfOther = j + 1 < limit && QStringView(u"./-:").contains(s[j]) && IsDigit(s[j + 1]);
        // Traced on «0310 0643 0000 0001 8500»: four groups of 4 join the first, giving 20 digits.
        // In «7727406020 770801001» the second group has 9 digits, not fewer than 8, so the run
        // ends after the first.
        if (group >= ShortGroup || partOfOther || digits + group > LongestCode)
            return i;
        digits += group;
        i = j;
    }
}

qsizetype CountDigits(QStringView s)
{
    return std::count_if(s.begin(), s.end(), [](QChar c) { return IsDigit(c); });
}

// A value found for a field. Value decides whether two finds are the same; Written is what an
// ambiguity shows to the person.
struct TCandidate {
    QString Value;
    QString Written;
};

class TRecogniser {
public:
    explicit TRecogniser(K kind) : Kind(kind) {}

    TRecognisedRequisites Run(const QString &text)
    {
        std::vector<TLine> lines;
        QString unified = text;
        // The pairs go first. Turning each «\r» into a line break alone would put an empty line
        // after every line, and a value standing below its label would no longer be on the next
        // line.
        unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        unified.replace(u'\r', u'\n');
        for (QStringView l : QStringView(unified).split(u'\n'))
            lines.push_back(MakeLine(l));
        // Each pass finishes all lines before the next one begins, because a label can claim a
        // value on the line below it, and that line must be marked before its numbers are guessed
        // at.
        for (std::size_t n = 0; n < lines.size(); ++n)
            ReadLabels(lines, n);
        for (TLine &line : lines)
            ReadShapes(line);
        for (TLine &line : lines)
            ReadTextShapes(line);
        return Collect();
    }

private:
    bool Wanted(F field) const
    {
        const auto fields = FieldsOf(Kind);
        return std::find(fields.begin(), fields.end(), field) != fields.end();
    }

    bool OtherSide(TLabelSide side) const
    {
        return (side == TLabelSide::Payee && Kind != K::Payee) || (side == TLabelSide::Payer && Kind == K::Payee);
    }

    // Files a find under its field unless the same normalised value is already in that list. «0310
    // 0643…» and «03100643…» are one candidate, quoted as first met. A value that normalises to
    // nothing is dropped.
    void Add(F field, const TLine &line, qsizetype start, qsizetype end, bool labelled)
    {
        const QString written = line.Written.mid(start, end - start);
        const QString value = NormaliseRequisite(field, written);
        if (value.isEmpty())
            return;
        auto &list = labelled ? Labelled[std::size_t(field)] : Shaped[std::size_t(field)];
        for (const TCandidate &c : list)
            if (c.Value == value)
                return;
        list.push_back({value, written.trimmed()});
    }

    static void Use(TLine &line, qsizetype start, qsizetype end)
    {
        for (qsizetype i = start; i < end; ++i)
            line.Used[i] = true;
    }

    // The span of a code's value at `i`: a grouped digit run, or a word with
    // digits in it (so that «4010281044537000OO59» is quoted, not lost).
    static std::optional<std::pair<qsizetype, qsizetype>> CodeAt(const TLine &line, qsizetype i, qsizetype limit)
    {
        if (i >= limit || !IsWordChar(line.Plain[i]))
            return std::nullopt;
        qsizetype end = i;
        // Takes the whole word first. If it is digits throughout, DigitRunEnd extends it over the
        // groups that follow; a word with letters in it is kept as it stands and not extended. A
        // word with no digit gives no value.
        while (end < limit && IsWordChar(line.Plain[end]))
            ++end;
        if (CountDigits(QStringView(line.Plain).sliced(i, end - i)) == 0)
            return std::nullopt;
        if (end - i == CountDigits(QStringView(line.Plain).sliced(i, end - i)))
            end = DigitRunEnd(line, i, limit);
        return std::make_pair(i, end);
    }

    // A text value ends at the next label, or where a long number starts.
    static qsizetype TextEnd(const TLine &line, qsizetype i, qsizetype limit)
    {
        for (qsizetype k = i; k < limit; ++k) {
            if (!IsDigit(line.Plain[k]) || (k > i && IsDigit(line.Plain[k - 1])))
                continue;
            // Digits glued to a preceding sign, as in «№12345678», do not end the text; a number
            // has to follow a space or a tab.
            if (k > i && line.Plain[k - 1] != u' ' && line.Plain[k - 1] != u'\t')
                continue;
            // Short numbers stay in the text: the postcode and house number in «119021, Москва, д.
            // 5» are part of the address, while a nine-digit code after a bank's name ends the
            // name.
            const qsizetype runEnd = DigitRunEnd(line, k, limit);
            if (CountDigits(QStringView(line.Plain).sliced(k, runEnd - k)) >= ShortGroup)
                return k;
        }
        return limit;
    }

    // Does not strip a colon, so TextShape can still tell a heading by it.
    static qsizetype TrimEnd(const TLine &line, qsizetype start, qsizetype end)
    {
        while (end > start && QStringView(u" \t,;").contains(line.Plain[end - 1]))
            --end;
        return end;
    }

    // «7701234567/770101001»: the ИНН, and the КПП after a slash when there is one.
    bool ReadInnKpp(TLine &line, qsizetype i, qsizetype limit, bool wanted)
    {
        const auto inn = CodeAt(line, i, limit);
        if (!inn)
            return false;
        if (wanted)
            Add(F::INN, line, inn->first, inn->second, true);
        qsizetype end = inn->second;
        const qsizetype slash = SkipSpaces(line, inn->second);
        if (slash < limit && (line.Plain[slash] == u'/' || line.Plain[slash] == u'\\')) {
            if (const auto kpp = CodeAt(line, SkipSpaces(line, slash + 1), limit)) {
                if (wanted && Wanted(F::KPP))
                    Add(F::KPP, line, kpp->first, kpp->second, true);
                end = kpp->second;
            }
        }
        Use(line, i, end);
        return true;
    }

    // An account, ИНН, БИК or another code: one grouped number.
    bool ReadCode(TLine &line, F field, qsizetype i, qsizetype limit, bool wanted)
    {
        const auto code = CodeAt(line, i, limit);
        if (!code)
            return false;
        if (wanted)
            Add(field, line, code->first, code->second, true);
        Use(line, i, code->second);
        return true;
    }

    // Fields 107–109: one word up to a space («МС.03.2026», «0»).
    bool ReadToken(TLine &line, F field, qsizetype i, qsizetype limit, bool wanted)
    {
        qsizetype end = i;
        while (end < limit && line.Plain[end] != u' ' && line.Plain[end] != u'\t')
            ++end;
        end = TrimEnd(line, i, end);
        if (end == i)
            return false;
        if (wanted)
            Add(field, line, i, end, true);
        Use(line, i, end);
        return true;
    }

    // A name, a bank or an address: up to the next label or a long number.
    bool ReadText(TLine &line, F field, qsizetype i, qsizetype limit, bool wanted)
    {
        const qsizetype end = TrimEnd(line, i, TextEnd(line, i, limit));
        if (end <= i)
            return false;
        if (wanted)
            Add(field, line, i, end, true);
        Use(line, i, end);
        return true;
    }

    // Reads the value of a label from `i` up to `limit`; false when there is none.
    bool ReadValue(TLine &line, const TRequisiteLabel *label, qsizetype i, qsizetype limit, bool wanted)
    {
        i = SkipLabelTail(line, i, limit);
        if (i >= limit)
            return false;
        if (!label) {
            // Whatever stands there up to the next label is no requisite.
            Use(line, i, limit);
            return true;
        }
        const F field = label->Field;
        if (label->InnKpp)
            return ReadInnKpp(line, i, limit, wanted);
        if (IsCodeField(field))
            return ReadCode(line, field, i, limit, wanted);
        if (field == F::TaxPeriod || field == F::DocNo || field == F::DocDate)
            return ReadToken(line, field, i, limit, wanted);
        return ReadText(line, field, i, limit, wanted);
    }

    void ReadLabels(std::vector<TLine> &lines, std::size_t n)
    {
        TLine &line = lines[n];
        const std::vector<TLabelHit> hits = FindLabels(line);
        for (std::size_t h = 0; h < hits.size(); ++h) {
            const TLabelHit &hit = hits[h];
            const TRequisiteLabel *label = hit.Label;
            const qsizetype limit = h + 1 < hits.size() ? hits[h + 1].Start : line.Plain.size();
            Use(line, hit.Start, SkipLabelTail(line, hit.End, limit));
            const bool ignore = !label || OtherSide(label->Side) || (!label->InnKpp && !Wanted(label->Field));
            if (ReadValue(line, label, hit.End, limit, !ignore))
                continue;
            // «ИНН» alone on its line, the value on the next one.
            const bool lastOnLine = h + 1 == hits.size();
            if (!lastOnLine || n + 1 >= lines.size())
                continue;
            TLine &next = lines[n + 1];
            const std::vector<TLabelHit> nextHits = FindLabels(next);
            const qsizetype nextLimit = nextHits.empty() ? next.Plain.size() : nextHits.front().Start;
            const qsizetype start = SkipSpaces(next, 0);
            if (start < nextLimit)
                ReadValue(next, label, start, nextLimit, !ignore);
        }
    }

    // Guesses the field from the length and the first digits. An empty result sends the number to
    // Unrecognised.
    std::optional<F> FieldOfShape(const QString &digits) const
    {
        const qsizetype n = digits.size();
        std::optional<F> field;
        // The order of tests matters: «40102…» must be tried before the plain «4», or a single
        // treasury account would be read as a settlement account. Twenty digits with any other
        // beginning fit no field here.
        if (n == 20) {
            if (digits.startsWith(u"03"))
                field = F::PersonalAcc;
            else if (digits.startsWith(u"40102") || digits.startsWith(u"30101"))
                field = F::CorrespAcc;
            else if (digits.startsWith(u"182"))
                // The revenue group «1» after the administrator is a КБК; a УИН of
                // the tax service starts 182 too and has its own check digit.
                field = digits[3] != u'1' && IsUinValid(digits) ? F::UIN : F::CBC;
            else if (digits.startsWith(u"4"))
                field = F::PersonalAcc;
        } else if (n == 25) {
            // Taken by length alone; the check digit is consulted just for the 20-digit numbers
            // starting 182.
            field = F::UIN;
        } else if (n == 9) {
            field = digits.startsWith(u"0") ? F::BIC : F::KPP;
        } else if (n == 10 || n == 12) {
            field = F::INN;
        } else if (n == 8 || n == 11) {
            field = F::OKTMO;
        }
        // A number may look right and still have no place in this block, such as nine digits read
        // as a КПП for a payer who has none. It is then reported as unrecognised instead of
        // stored.
        if (field && !Wanted(*field))
            return std::nullopt;
        return field;
    }

    void ReadShapes(TLine &line)
    {
        const qsizetype size = line.Plain.size();
        for (qsizetype i = 0; i < size; ++i) {
            if (line.Used[i] || !IsDigit(line.Plain[i]) || (i > 0 && IsWordChar(line.Plain[i - 1])))
                continue;
            // The run must not cross into a span already taken by a label or a value.
            qsizetype limit = i;
            while (limit < size && !line.Used[limit])
                ++limit;
            const qsizetype end = DigitRunEnd(line, i, limit);
            // Digits that run into a letter are no plain number. The word is left unmarked, and
            // the digits after the letter are skipped too, since a word character precedes them.
            if (end < size && line.Plain[end].isLetter()) {
                i = end;
                continue;
            }
            const QString written = line.Written.mid(i, end - i);
            // Any code field would do here; PersonalAcc merely selects the normalising that drops
            // the spaces, so that the digits can be counted.
            const QString digits = NormaliseRequisite(F::PersonalAcc, written);
            // Fewer than 8 digits fit no shape. They stay unmarked and remain part of the
            // surrounding text, as a postcode does in an address.
            if (digits.size() >= ShortGroup) {
                if (const auto field = FieldOfShape(digits))
                    Add(*field, line, i, end, false);
                else
                    Unrecognised << written;
                Use(line, i, end);
            }
            i = end;
        }
    }

    // What remains of a line once labels, their values and numbers are taken.
    void ReadTextShapes(TLine &line)
    {
        qsizetype i = 0;
        const qsizetype size = line.Plain.size();
        while (i < size) {
            if (line.Used[i]) {
                ++i;
                continue;
            }
            qsizetype end = i;
            // A piece of text ends at a used character or a tab, so two table cells are judged
            // separately.
            while (end < size && !line.Used[end] && line.Plain[end] != u'\t')
                ++end;
            qsizetype start = i;
            while (start < end && QStringView(u" ,;:").contains(line.Plain[start]))
                ++start;
            const qsizetype stop = TrimEnd(line, start, end);
            if (stop > start)
                TextShape(line, start, stop);
            i = end + 1;
        }
    }

    // Matches the beginning of a word, not a whole word. Further places are tried when a letter
    // precedes the first one.
    static bool HasWordStartingWith(const QString &lower, QStringView stem)
    {
        for (qsizetype at = lower.indexOf(stem); at >= 0; at = lower.indexOf(stem, at + 1))
            if (at == 0 || !lower[at - 1].isLetter())
                return true;
        return false;
    }

    void TextShape(TLine &line, qsizetype start, qsizetype stop)
    {
        const QString written = line.Written.mid(start, stop - start);
        const QString lower = line.Lower.mid(start, stop - start);
        qsizetype letters = 0;
        for (QChar c : written)
            letters += c.isLetter() ? 1 : 0;
        // Headings («Реквизиты для уплаты госпошлины:») and fragments are no field.
        if (letters < 3 || written.endsWith(u':'))
            return;
        for (QStringView word : {u"реквизит", u"пошлин", u"уплат", u"оплат", u"платеж", u"образец"})
            if (lower.contains(word))
                return;
        // «банк» also inside a name: «Сбербанк», «Альфа-Банк».
        const bool bankLike = lower.contains(u"банк") || HasWordStartingWith(lower, u"отделение")
                              || lower.contains(u"//");
        if (bankLike && lower.startsWith(u"в ")) { // «р/с … в ПАО Сбербанк»
            TextShape(line, start + 2, stop);
            return;
        }
        std::optional<F> field;
        switch (Kind) {
        case K::Payee:
            field = bankLike ? F::BankName : F::Name;
            break;
        case K::PayerOrganisation:
            if (bankLike)
                field = F::BankName;
            else if (LooksLikeOrganisation(lower))
                field = F::Name;
            break;
        case K::PayerPerson:
            if (LooksLikeFullName(written))
                field = F::Name;
            else if (LooksLikeAddress(lower))
                field = F::Address;
            break;
        }
        if (!field)
            return;
        TextShaped[std::size_t(*field)].push_back({NormaliseRequisite(*field, written), written.trimmed()});
        Use(line, start, stop);
    }

    // A name in quotes, or one with a legal form: «ООО …», «ИП …».
    static bool LooksLikeOrganisation(const QString &lower)
    {
        if (lower.contains(u'«') || lower.contains(u'"'))
            return true;
        const QStringView forms[] = {u"ооо", u"ао", u"пао", u"зао", u"оао", u"ип", u"общество", u"предприниматель"};
        return std::any_of(std::begin(forms), std::end(forms),
                           [&](QStringView form) { return HasWordStartingWith(lower, form); });
    }

    static bool LooksLikeFullName(const QString &written)
    {
        const QStringList words = written.simplified().split(u' ');
        // Two to four words, each at least two characters long and starting with a capital.
        // Initials such as «И.» fail because of the point.
        if (words.size() < 2 || words.size() > 4)
            return false;
        for (const QString &w : words) {
            if (w.size() < 2 || !w[0].isUpper())
                return false;
            for (QChar c : w)
                if (!c.isLetter() && c != u'-')
                    return false;
        }
        return true;
    }

    // Expects text in lower case with «е» for «ё», as in TLine::Lower. One mark anywhere in the
    // text is enough.
    static bool LooksLikeAddress(const QString &lower)
    {
        for (QStringView mark : {u"г.", u"ул.", u"ул ", u"д.", u"кв.", u"обл", u"пр-т", u"пр.", u"пер.", u"край",
                                 u"респ", u"район", u"р-н", u"дом", u"шоссе", u"проспект", u"улица"})
            if (lower.contains(mark))
                return true;
        return false;
    }

    // Turns the candidates into the result. The index f doubles as the TRequisiteField value, so
    // the enum and RequisiteFieldCount must stay in step.
    TRecognisedRequisites Collect()
    {
        TRecognisedRequisites result;
        result.Requisites.Kind = Kind;
        result.Unrecognised = Unrecognised;
        for (std::size_t f = 0; f < RequisiteFieldCount; ++f) {
            // A label does not outrank a bare number: an ИНН after its label and a different
            // ten-digit number elsewhere are two candidates. The same number in both places counts
            // once, quoted as it stood at the label.
            std::vector<TCandidate> all = Labelled[f];
            for (const TCandidate &c : Shaped[f])
                if (std::none_of(all.begin(), all.end(), [&](const TCandidate &a) { return a.Value == c.Value; }))
                    all.push_back(c);
            // An unlabelled line of text is a guess: used only when no label says it.
            if (all.empty())
                for (const TCandidate &c : TextShaped[f])
                    if (std::none_of(all.begin(), all.end(), [&](const TCandidate &a) { return a.Value == c.Value; }))
                        all.push_back(c);
            // With several different values the field stays empty and all writings go into the
            // ambiguity, in the order found. With none the field stays empty and nothing is
            // reported.
            if (all.size() == 1) {
                result.Requisites.Fields[f] = {all[0].Value, all[0].Written};
            } else if (all.size() > 1) {
                TRequisiteAmbiguity a{F(f), {}};
                for (const TCandidate &c : all)
                    a.Written << c.Written;
                result.Ambiguities.push_back(a);
            }
        }
        return result;
    }

    const K Kind;
    std::array<std::vector<TCandidate>, RequisiteFieldCount> Labelled;
    std::array<std::vector<TCandidate>, RequisiteFieldCount> Shaped;
    std::array<std::vector<TCandidate>, RequisiteFieldCount> TextShaped;
    QStringList Unrecognised;
};

} // namespace

// Uses a fresh recogniser for each call, so no candidate carries over from one text to another.
TRecognisedRequisites RecogniseRequisites(const QString &text, TRequisitesKind kind)
{
    return TRecogniser(kind).Run(text);
}
