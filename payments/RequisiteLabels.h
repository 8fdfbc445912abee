#pragma once
// The labels courts, banks and payers write before a requisite, as tables:
// the labels of a field, and the labels whose value is no requisite here
// (a phone, a sum, an ОГРН), which are recognised only so that their numbers
// are not read by shape.

#include "payments/Requisites.h"

#include <span>

enum class TLabelSide { Any, Payee, Payer };

struct TRequisiteLabel {
    const char16_t *Pattern; // lower case, «е» for «ё»
    TRequisiteField Field;
    TLabelSide Side;
    bool Weak;   // a common word: a label only before «:» or «№», or a name's word starting a line
    bool InnKpp; // «ИНН/КПП 7701234567/770101001»: the ИНН, a slash, the КПП
};

struct TIgnoredLabel {
    const char16_t *Pattern;
    bool Weak;
};

std::span<const TRequisiteLabel> RequisiteLabels();
std::span<const TIgnoredLabel> IgnoredLabels();
