/*
 * Turns the text of an INI file into a list of sections and back, and reads integers out of its
 * values. The encoding found from the first bytes tells the caller how to decode the rest; the
 * decoded text is split into lines, and each line either opens a section or joins the last one
 * opened. Blanks around names and values go during parsing, so lookups can compare names directly.
 * Composing writes only what the list holds, so comments do not survive a load and a save. The
 * functions share no state.
 */
#include "platform/IniText.h"

#include <QStringEncoder>

TIniBom DetectIniBom(QByteArrayView head)
{
    // The UTF-8 mark needs three bytes to be seen, so a caller reading in pieces must gather that
    // many first, unless the file is shorter.
    if (head.startsWith("\xEF\xBB\xBF"))
        return {TIniEncoding::Utf8, 3};
    if (head.startsWith("\xFF\xFE"))
        return {TIniEncoding::Utf16LE, 2};
    if (head.startsWith("\xFE\xFF"))
        return {TIniEncoding::Utf16BE, 2};
    return {TIniEncoding::Utf8, 0};
}

QByteArray IniBomBytes(TIniEncoding encoding)
{
    switch (encoding) {
    case TIniEncoding::Utf16LE: return QByteArrayLiteral("\xFF\xFE");
    case TIniEncoding::Utf16BE: return QByteArrayLiteral("\xFE\xFF");
    // None is written with the UTF-8 mark, so a composed file starts with a mark whatever its
    // encoding.
    case TIniEncoding::None:
    case TIniEncoding::Utf8: break;
    }
    return QByteArrayLiteral("\xEF\xBB\xBF");
}

static bool IsIniBlank(QChar c) { return c.unicode() <= 32; }

QStringView StripIniBlanks(QStringView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && IsIniBlank(text[begin]))
        ++begin;
    while (end > begin && IsIniBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

static void ParseIniLine(QStringView raw, TIniSections &sections)
{
    const QStringView line = StripIniBlanks(raw);
    if (line.isEmpty() || line.startsWith(u';'))
        return;
    // Both brackets must match, so the line has at least two characters and the length below
    // cannot go negative. "[ Main ]" gives the name "Main", and "[]" a section with an empty name.
    if (line.startsWith(u'[') && line.endsWith(u']')) {
        sections.append({StripIniBlanks(line.sliced(1, line.size() - 2)).toString(), {}});
        return;
    }
    if (sections.isEmpty())
        return;
    // Only the first equals sign separates: "a = b = c" is stored as "a=b = c". A line without one
    // is kept as it is, so that it is written back.
    const qsizetype eq = line.indexOf(u'=');
    QStringList &lines = sections.last().Lines;
    if (eq < 0)
        lines.append(line.toString());
    else
        lines.append(StripIniBlanks(line.first(eq)).toString() + u'='
                     + StripIniBlanks(line.sliced(eq + 1)).toString());
}

TIniSections ParseIniText(QStringView text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text.truncate(nul);

    TIniSections sections;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\n' && c != u'\r')
            continue;
        ParseIniLine(text.sliced(start, i - start), sections);
        // Steps over the LF of a CRLF pair, so that the pair ends one line and not two.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // The last line may lack a line end, and the loop hands on only ended ones.
    if (start < text.size())
        ParseIniLine(text.sliced(start), sections);
    return sections;
}

QByteArray ComposeIniFile(const TIniSections &sections, TIniEncoding encoding)
{
    QString text;
    for (const TIniSection &section : sections) {
        text += u'[' + section.Name + QStringLiteral("]\n");
        for (const QString &line : section.Lines)
            text += line + u'\n';
        text += u'\n';
    }

    QByteArray bytes = IniBomBytes(encoding);
    switch (encoding) {
    case TIniEncoding::Utf16LE:
        bytes += QStringEncoder(QStringConverter::Utf16LE).encode(text);
        break;
    case TIniEncoding::Utf16BE:
        bytes += QStringEncoder(QStringConverter::Utf16BE).encode(text);
        break;
    case TIniEncoding::None:
    case TIniEncoding::Utf8:
        bytes += text.toUtf8();
        break;
    }
    return bytes;
}

static int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

static std::optional<uint32_t> ParseHexPattern(QStringView digits)
{
    // Eight digits fill 32 bits exactly, so the shifts below lose nothing.
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    uint32_t value = 0;
    for (QChar c : digits) {
        const int d = HexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = value << 4 | uint32_t(d);
    }
    return value;
}

static std::optional<int64_t> ParseDecimalMagnitude(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    int64_t value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // The limit is checked after each digit, so the 64-bit value cannot overflow however long
        // the text is.
        value = value * 10 + (c.unicode() - u'0');
        if (value > int64_t(INT32_MAX) + 1) // one past, so that the negative end fits
            return std::nullopt;
    }
    return value;
}

std::optional<int32_t> ParseIniInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    const QStringView rest = text.sliced(i);

    qsizetype hexStart = -1;
    if (rest.startsWith(u"0x") || rest.startsWith(u"0X"))
        hexStart = 2;
    else if (rest.startsWith(u'$') || rest.startsWith(u'x') || rest.startsWith(u'X'))
        hexStart = 1;

    if (hexStart > 0) {
        // A prefix with no digits after it, such as "0x" or "$", gives no number.
        const auto pattern = ParseHexPattern(rest.sliced(hexStart));
        if (!pattern)
            return std::nullopt;
        // The digits are a bit pattern, not a magnitude: "$FFFFFFFF" gives -1. Negation is done
        // unsigned, where it wraps: "-$1" becomes 0xFFFFFFFF, again -1.
        return static_cast<int32_t>(negative ? 0u - *pattern : *pattern);
    }

    const auto magnitude = ParseDecimalMagnitude(rest);
    if (!magnitude)
        return std::nullopt;
    const int64_t value = negative ? -*magnitude : *magnitude;
    // The magnitude may be 2147483648, which fits only with a minus sign: "-2147483648" passes and
    // "2147483648" is refused here.
    if (value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}
