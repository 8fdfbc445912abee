#pragma once
// The pieces every how-line and sentence is made of: amounts grouped by
// thousands with the decimal comma, rates, provisions, the arithmetic of a
// scale. Qt Core only, shared by the screens' explanations and the filings'.

#include "fees/DutyEdition.h"

#include <QString>

#include <cstdint>
#include <span>

inline const QChar NoBreak(0x00A0);
inline const QString Minus = QStringLiteral(" \u2212 ");
inline const QString Times = QStringLiteral(" \u00d7 ");
inline const QString Arrow = QStringLiteral(" \u2192 ");

QString GroupedRoubles(std::int64_t roubles);      // 8500 -> "8 500" (no-break space)
QString ShownAmount(const QString &filtered);      // "1234567.5" -> "1 234 567,5"
QString ShownRate(std::int32_t hundredthsPercent); // 35 -> "0,35 %"
QString ShownDecimal(const TExactDecimal &value);  // grouped, comma, long fractions cut with an ellipsis

// Sub-points of one point of one article are named together: "пп. 19 и 20 п. 1 ст. 333.19 НК РФ".
QString ComposeProvisionText(std::span<const TProvision> units, bool untilEdition);
// One provision's words, composed once (the texts are built on one thread only).
QString ProvisionText(const TProvision &unit, bool untilEdition);

// "800 + 3 % × (50 000 − 20 000)", "4 % × 5 000", or the flat first bracket "4 000".
QString BracketFormula(const TDutyBracket &bracket, const QString &amount);
// The claim duty by the scale: the formula, its value, and the floor or cap that stood.
QString ScaleArithmetic(const TDutyScale &scale, const TScaleResult &result, const TClaimPrice &price,
                        const QString &amount);
// The claim duty as an operand of a further step: the formula where it stood
// unlimited, else the figure that stood.
QString ScaleOperand(const TScaleResult &result, const TClaimPrice &price, const QString &amount);

struct TExplained {
    QString Provision;
    QString Arithmetic;
    QString How() const { return Provision + QStringLiteral(": ") + Arithmetic; }
};

TExplained ExplainFirstInstance(const TDutyEdition &edition, TCourtKind court, const TClaimPrice &price,
                                const QString &amount, const TFirstInstanceDuty &duty, bool untilEdition);
// " → 8 501" after an arithmetic whose exact result is not whole.
QString WithRounding(const QString &arithmetic, const TExactDecimal &exact, std::int64_t roubles);
QString CalculatedSentence(const QString &sum, const TExplained &explained);

// A court order asked on a price past the limit of its court
// (fees/CourtOrderLimit.h): the limit, its provision and the duty of the claim
// that is filed instead, under the law in force from 09.09.2024; empty when
// the price is within the limit or the court has none established here.
QString CourtOrderLimitNote(TCourtKind court, const TClaimPrice &price, const QString &amount);
