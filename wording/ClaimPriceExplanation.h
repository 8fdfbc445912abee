#pragma once
// The words of a money claim's price: the title of its calculation, the reason
// a row accrues nothing, the notes every output carries (where the rates come
// from, the rules read from one source, the person's settings), the refusal,
// and the sentence for the claim's text. Qt Core only.

#include "claimprice/ClaimAccrual.h"

#include <QString>
#include <QStringList>

// "17 500,00": grouped by thousands, decimal comma, kopecks always shown.
QString ShownKopecks(const TExactDecimal &value);
// "31.12.2024"
QString ShownDay(const QDate &day);

// «Расчёт процентов по ст. 395 ГК РФ», «Расчёт неустойки».
QString ClaimTitle(const TClaimInput &input);
// What accrues, in a phrase: «проценты по ст. 395 ГК РФ», «неустойка».
QString AccrualName(const TClaimInput &input);
// The rate column of a row as a person reads it: «16,00 %», «1/300 × 9,50 %», «0,10 % в день».
QString ShownRate(const TClaimInput &input, const TAccrualPeriod &row);
// Why a row accrues nothing; empty for a row that accrues.
QString PeriodReason(const TAccrualPeriod &row);
// The notes said wherever the result is shown, one sentence each.
QStringList ClaimNotes(const TClaimInput &input, const TClaimResult &result);
// Why the claim was not computed, in one line, without the front end's means of
// giving what is missing (the console names its options, the window its fields).
QString ClaimRefusalText(const TClaimInput &input, const TClaimResult &result);
// «Цена иска 117 500,00 руб.: долг 100 000,00 руб. и проценты по ст. 395 ГК РФ
// 17 500,00 руб. за период с 01.01.2024 по 31.12.2024 (расчёт приложен).»
QString ClaimPriceSentence(const TClaimInput &input, const TClaimResult &result);
