#pragma once
// The values of a money claim as the console and the batch take them: days
// DD.MM.YYYY, months MM.YYYY, sums as everywhere in the program, a dated sum
// D=SUM, a penalty's rate (0,1% a day, 36%/year, 1/300 of the key rate), its
// cap (a sum or N%) and the moratorium's setting. Each reader returns what is
// wrong with the value, quoting it (UTF-8), or nothing.

#include "claimprice/ClaimAccrual.h"

#include <QDate>

#include <string>
#include <string_view>

std::string ReadDayValue(std::string_view text, std::string_view what, QDate &day);
std::string ReadMonthValue(std::string_view text, std::string_view what, QDate &month);
// `whose`: «долга», «оплаты 01.02.2025»: what the sum is of.
std::string ReadSumValue(std::string_view text, std::string_view whose, TExactDecimal &sum);
// D=SUM; `what` names it: «оплата», «увеличение долга».
std::string ReadDatedSumValue(std::string_view text, std::string_view what, TDatedSum &value);
std::string ReadPenaltyRateValue(std::string_view text, TPenaltyTerms &terms);
std::string ReadCapValue(std::string_view text, TPenaltyTerms &terms);
std::string ReadMoratoriumValue(std::string_view text, TMoratoriumSetting &setting);
