#include "amountinput/AmountFilter.h"

#include "fees/AmountText.h"

#include <pcre2.h>

#include <memory>
#include <stdexcept>

namespace {

struct TCompiledAmountPattern {
    pcre2_code *Code = nullptr;
    pcre2_match_data *Match = nullptr;

    TCompiledAmountPattern()
    {
        static const char16_t pattern[] = u"([0-9]*\\.?[0-9]*)";
        int error = 0;
        PCRE2_SIZE offset = 0;
        // No UTF mode: a lone surrogate pasted into the field must not make the text invalid.
        Code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, 0,
                             &error, &offset, nullptr);
        if (!Code)
            throw std::logic_error("amount pattern does not compile");
        Match = pcre2_match_data_create_from_pattern(Code, nullptr);
    }
    ~TCompiledAmountPattern()
    {
        pcre2_match_data_free(Match);
        pcre2_code_free(Code);
    }
};

TCompiledAmountPattern &amountPattern()
{
    static TCompiledAmountPattern compiled;
    return compiled;
}

} // namespace

TAmountMatch FindAmount(const QString &text)
{
    TCompiledAmountPattern &p = amountPattern();
    // PCRE2_NOTEMPTY: an empty match does not count, the search moves on.
    const int rc = pcre2_match(p.Code, reinterpret_cast<PCRE2_SPTR>(text.utf16()),
                               static_cast<PCRE2_SIZE>(text.size()), 0, PCRE2_NOTEMPTY, p.Match,
                               nullptr);
    // No match and a failed search are both negative; the range {0, 0} then makes FilterAmount
    // return an empty text.
    if (rc < 0)
        return {};
    // The first pair holds start and end in 16-bit units, the same as QString positions: "a12b"
    // gives 1 and 3, so Start 1 and Length 2.
    const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer(p.Match);
    return {static_cast<qsizetype>(ovector[0]), static_cast<qsizetype>(ovector[1] - ovector[0])};
}

namespace {

// The digits of a text written whole as an amount, or a null string.
QString WholeAmount(const QString &text)
{
    QStringView written = QStringView(text).trimmed();
    if (written.startsWith(u'-') || written.startsWith(u'\u2212'))
        written = written.sliced(1);
    std::string digits;
    if (ReadAmountText(written.toUtf8().toStdString(), digits) != TAmountError::None)
        return {};
    return QString::fromLatin1(digits.data(), qsizetype(digits.size()));
}

bool IsKeptCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u',';
}

} // namespace

TKeptAmount KeepAmount(const QString &text, qsizetype caret)
{
    const QString whole = WholeAmount(text);
    if (whole.isNull()) {
        const TAmountMatch m = FindAmount(text);
        return {text.mid(m.Start, m.Length), qBound<qsizetype>(0, caret - m.Start, m.Length)};
    }
    // The digits and the separator before the caret stay before it.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < qMin(caret, text.size()); ++i)
        kept += IsKeptCharacter(text[i]) ? 1 : 0;
    return {whole, qMin(kept, whole.size())};
}

QString FilterAmount(const QString &text)
{
    return KeepAmount(text, 0).Text;
}
