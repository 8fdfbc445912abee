/*
 * Supplies the word lists that the recogniser tries at word starts, first the field labels, then
 * the ignored ones. The longest match decides which field the next value goes to, whether the
 * block's kind keeps it and how it is read. Matching runs on text already lowered and with «ё»
 * turned into «е», so a pattern with a capital or «ё» would never match. Row order matters only
 * between matches of equal length, where the earlier row stays.
 */
#include "payments/RequisiteLabels.h"

namespace {

using F = TRequisiteField;
// Fits a block of either kind. A longer label that names a side still wins: in a payee's block
// «ИНН плательщика» is dropped, though «ИНН» alone would be kept.
constexpr TLabelSide Any = TLabelSide::Any;
// In a payer's block the value is not kept, but its characters are still marked used. Otherwise
// the ten digits after «ИНН получателя» could be read again by shape as the payer's own ИНН.
constexpr TLabelSide Payee = TLabelSide::Payee;
// Serves both payer kinds, person and organisation; whether the kind carries the field is checked
// apart from the side.
constexpr TLabelSide Payer = TLabelSide::Payer;
// A bracketed remark may stand before the colon or «№». Were «банк» strong, a name with that
// separate word in it would be cut short there, since a text value ends at the next label.
constexpr bool Weak = true;
constexpr bool Strong = false;
// Goes with F::INN; the КПП is added by the reader when a slash follows. Without such rows
// «ИНН/КПП 7701234567/770101001» would match as two labels: «ИНН» would find no value, «КПП» would
// take 7701234567, and 770101001, read by shape, would make a second КПП candidate.
constexpr bool Pair = true;
constexpr bool One = false;

// Every match at a place is tried and the longest kept, so «наименование
// получателя платежа» wins over «наименование получателя» and its last word
// never starts the value.
constexpr TRequisiteLabel Labels[] = {
    {u"получатель платежа", F::Name, Payee, Strong, One},
    {u"получатель средств", F::Name, Payee, Strong, One},
    {u"наименование получателя", F::Name, Payee, Strong, One},
    {u"наименование получателя платежа", F::Name, Payee, Strong, One},
    {u"наименование получателя средств", F::Name, Payee, Strong, One},
    {u"получатель", F::Name, Payee, Weak, One},
    {u"наименование плательщика", F::Name, Payer, Strong, One},
    {u"наименование организации", F::Name, Payer, Strong, One},
    {u"плательщик", F::Name, Payer, Weak, One},
    {u"фамилия, имя, отчество", F::Name, Payer, Strong, One},
    {u"фамилия имя отчество", F::Name, Payer, Strong, One},
    {u"ф.и.о.", F::Name, Payer, Strong, One},
    {u"ф. и. о.", F::Name, Payer, Strong, One},
    {u"фио", F::Name, Payer, Strong, One},
    {u"наименование", F::Name, Any, Weak, One},

    {u"банк получателя", F::BankName, Payee, Strong, One},
    {u"банк получателя платежа", F::BankName, Payee, Strong, One},
    {u"наименование банка получателя", F::BankName, Payee, Strong, One},
    {u"наименование банка получателя платежа", F::BankName, Payee, Strong, One},
    {u"наименование банка получателя средств", F::BankName, Payee, Strong, One},
    {u"банк получателя средств", F::BankName, Payee, Strong, One},
    {u"банк плательщика", F::BankName, Payer, Strong, One},
    {u"наименование банка плательщика", F::BankName, Payer, Strong, One},
    {u"наименование банка", F::BankName, Any, Strong, One},
    {u"банк", F::BankName, Any, Weak, One},

    {u"бик", F::BIC, Any, Strong, One},
    {u"бик банка", F::BIC, Any, Strong, One},
    {u"бик банка получателя", F::BIC, Payee, Strong, One},
    {u"бик банка получателя платежа", F::BIC, Payee, Strong, One},
    {u"бик банка получателя средств", F::BIC, Payee, Strong, One},
    {u"бик банка плательщика", F::BIC, Payer, Strong, One},
    {u"бик тофк", F::BIC, Payee, Strong, One},

    {u"счет получателя", F::PersonalAcc, Payee, Strong, One},
    {u"счет получателя платежа", F::PersonalAcc, Payee, Strong, One},
    {u"счет получателя средств", F::PersonalAcc, Payee, Strong, One},
    {u"номер счета получателя", F::PersonalAcc, Payee, Strong, One},
    {u"номер счета получателя платежа", F::PersonalAcc, Payee, Strong, One},
    {u"номер счета получателя средств", F::PersonalAcc, Payee, Strong, One},
    {u"казначейский счет", F::PersonalAcc, Payee, Strong, One},
    {u"номер казначейского счета", F::PersonalAcc, Payee, Strong, One},
    {u"счет плательщика", F::PersonalAcc, Payer, Strong, One},
    {u"номер счета плательщика", F::PersonalAcc, Payer, Strong, One},
    {u"расчетный счет", F::PersonalAcc, Any, Strong, One},
    {u"расч. счет", F::PersonalAcc, Any, Strong, One},
    {u"р/с", F::PersonalAcc, Any, Strong, One},
    {u"р/сч", F::PersonalAcc, Any, Strong, One},
    {u"р/счет", F::PersonalAcc, Any, Strong, One},
    {u"рас/сч", F::PersonalAcc, Any, Strong, One},
    {u"номер счета", F::PersonalAcc, Any, Weak, One},
    {u"счет", F::PersonalAcc, Any, Weak, One},

    {u"единый казначейский счет", F::CorrespAcc, Payee, Strong, One},
    {u"екс", F::CorrespAcc, Payee, Strong, One},
    {u"счет банка получателя", F::CorrespAcc, Payee, Strong, One},
    {u"счет банка получателя платежа", F::CorrespAcc, Payee, Strong, One},
    {u"счет банка получателя средств", F::CorrespAcc, Payee, Strong, One},
    {u"номер счета банка получателя", F::CorrespAcc, Payee, Strong, One},
    {u"номер счета банка получателя платежа", F::CorrespAcc, Payee, Strong, One},
    {u"номер счета банка получателя средств", F::CorrespAcc, Payee, Strong, One},
    {u"корреспондентский счет", F::CorrespAcc, Any, Strong, One},
    {u"кор. счет", F::CorrespAcc, Any, Strong, One},
    {u"корр. счет", F::CorrespAcc, Any, Strong, One},
    {u"корсчет", F::CorrespAcc, Any, Strong, One},
    {u"кор./сч.", F::CorrespAcc, Any, Strong, One},
    {u"корр./сч.", F::CorrespAcc, Any, Strong, One},
    {u"кор/сч", F::CorrespAcc, Any, Strong, One},
    {u"кор. сч.", F::CorrespAcc, Any, Strong, One},
    {u"к/с", F::CorrespAcc, Any, Strong, One},
    {u"к/сч", F::CorrespAcc, Any, Strong, One},
    {u"кс", F::CorrespAcc, Any, Weak, One},

    {u"инн", F::INN, Any, Strong, One},
    {u"инн получателя", F::INN, Payee, Strong, One},
    {u"инн получателя платежа", F::INN, Payee, Strong, One},
    {u"инн плательщика", F::INN, Payer, Strong, One},
    {u"кпп", F::KPP, Any, Strong, One},
    {u"кпп получателя", F::KPP, Payee, Strong, One},
    {u"кпп получателя платежа", F::KPP, Payee, Strong, One},
    {u"кпп плательщика", F::KPP, Payer, Strong, One},
    {u"инн/кпп", F::INN, Any, Strong, Pair},
    {u"инн/кпп получателя", F::INN, Payee, Strong, Pair},
    {u"инн/кпп получателя платежа", F::INN, Payee, Strong, Pair},
    {u"инн/кпп плательщика", F::INN, Payer, Strong, Pair},

    {u"кбк", F::CBC, Payee, Strong, One},
    {u"код бюджетной классификации", F::CBC, Payee, Strong, One},
    {u"октмо", F::OKTMO, Payee, Strong, One},
    {u"код октмо", F::OKTMO, Payee, Strong, One},

    {u"статус плательщика", F::DrawerStatus, Payee, Strong, One},
    {u"статус составителя", F::DrawerStatus, Payee, Strong, One},
    {u"поле 101", F::DrawerStatus, Payee, Strong, One},
    {u"основание платежа", F::PaytReason, Payee, Strong, One},
    {u"поле 106", F::PaytReason, Payee, Strong, One},
    {u"налоговый период", F::TaxPeriod, Payee, Strong, One},
    {u"поле 107", F::TaxPeriod, Payee, Strong, One},
    {u"номер документа", F::DocNo, Payee, Strong, One},
    {u"поле 108", F::DocNo, Payee, Strong, One},
    {u"дата документа", F::DocDate, Payee, Strong, One},
    {u"поле 109", F::DocDate, Payee, Strong, One},
    {u"уин", F::UIN, Payee, Strong, One},
    {u"уникальный идентификатор начисления", F::UIN, Payee, Strong, One},
    {u"поле 22", F::UIN, Payee, Strong, One},

    {u"адрес плательщика", F::Address, Payer, Strong, One},
    {u"адрес регистрации", F::Address, Payer, Strong, One},
    {u"адрес места жительства", F::Address, Payer, Strong, One},
    {u"место жительства", F::Address, Payer, Strong, One},
    {u"адрес", F::Address, Any, Weak, One},
};

// A hit here carries a null label, and everything up to the next label is marked used, or the
// start of the next line when nothing follows on this one. Without it an 11-digit phone number
// would pass for an ОКТМО by its length. A common word made strong here would swallow the rest of
// its line in the same way, so «дата» is weak.
constexpr TIgnoredLabel Ignored[] = {
    {u"телефон", Strong},
    {u"тел.", Strong},
    {u"факс", Strong},
    {u"e-mail", Strong},
    {u"email", Strong},
    {u"эл. почта", Strong},
    {u"сумма", Strong},
    {u"назначение платежа", Strong},
    {u"огрн", Strong},
    {u"окпо", Strong},
    {u"окато", Strong},
    {u"дата", Weak},
};

} // namespace

// The span views a constant array that lives as long as the program, so a label hit can keep a
// pointer to its row.
std::span<const TRequisiteLabel> RequisiteLabels()
{
    return Labels;
}

// Kept apart because these rows have no field or side to give. They are tried second and must
// match longer to win: «дата документа» stays field 109 despite «дата» here.
std::span<const TIgnoredLabel> IgnoredLabels()
{
    return Ignored;
}
