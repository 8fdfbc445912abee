#include "amountinput/AmountConversion.h"

#include "platform/SysErrors.h"

#include <QByteArray>

#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#if defined(__APPLE__)
#include <xlocale.h>
#endif

namespace {

// Decimal digits of the largest extended value (about 1.19e4932).
constexpr qsizetype MaxExtendedDigits = 4933;
// Its leading digits; enough to decide a digit string of exactly that length.
constexpr const char *MaxExtendedLeading = "118973149535723176502126385303097020516906";

locale_t cLocale()
{
    static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

// The digits read together as one whole number, the point left out, must not
// exceed the largest extended value.
bool fitsExtended(const QString &text)
{
    qsizetype significant = 0;
    QByteArray leading;
    for (QChar ch : text) {
        if (ch == QLatin1Char('.'))
            continue;
        if (significant == 0 && ch == QLatin1Char('0'))
            continue;
        ++significant;
        if (leading.size() < qsizetype(qstrlen(MaxExtendedLeading)))
            leading.append(char(ch.unicode()));
    }
    if (significant != MaxExtendedDigits)
        return significant < MaxExtendedDigits;
    return qstrncmp(leading.constData(), MaxExtendedLeading, leading.size()) <= 0;
}

bool isAmountText(const QString &text)
{
    bool point = false;
    for (QChar ch : text) {
        if (ch == QLatin1Char('.')) {
            if (point)
                return false;
            point = true;
        } else if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

} // namespace

double AmountTextToFloat(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("."))
        return 0.0;
    if (!isAmountText(text) || !fitsExtended(text))
        throw InvalidFloatError(text);
    const QByteArray latin = text.toLatin1();
    errno = 0;
    const double value = strtod_l(latin.constData(), nullptr, cLocale());
    // Overflow gives HUGE_VAL, which is what the schedule expects for a huge claim.
    return value;
}
