// Court filings under the law in force from 09.09.2024 (Federal Law of
// 08.08.2024 N 259-FZ), one row each: a corrected figure is a one-line change.
// Rows of the claim scale, the court order and the instance complaints carry no
// figure: theirs stand in EditionFrom2024.cpp.
#include "fees/FilingTable.h"

#include <cassert>

namespace {

using R = TFilingRule;
using S = TLawStatus;
constexpr auto None = NoSuchFiling;
constexpr auto NoComplaint = TComplaintKind::Appeal; // unused outside Complaint rows

// Art. 333.19 p. 1: courts of general jurisdiction, justices of the peace, the Supreme Court.
constexpr TFiling GeneralFilings[] = {
    // pp. 1: the scale of EditionFrom2024
    {"claim", {"333.19", 1, 1}, nullptr, R::PropertyClaim, 0, 0, 0, 0, NoComplaint, false, S::Law,
     "имущественный иск (административный иск), подлежащий оценке"},
    // pp. 2: the order rule of EditionFrom2024
    {"order", {"333.19", 1, 2}, nullptr, R::CourtOrder, 0, 0, 0, 0, NoComplaint, false, S::Law,
     "заявление о вынесении судебного приказа"},
    // pp. 3: 3 000 / 20 000
    {"non-property", {"333.19", 1, 3}, nullptr, R::Flat, 3'000, 20'000, 0, 0, NoComplaint, false, S::Law,
     "иск неимущественного характера; имущественный иск, не подлежащий оценке"},
    // pp. 5: 5 000, individuals only
    {"divorce", {"333.19", 1, 5}, nullptr, R::Flat, 5'000, None, 0, 0, NoComplaint, false, S::Text,
     "иск о расторжении брака"},
    // pp. 8: 3 000
    {"special", {"333.19", 1, 8}, nullptr, R::Flat, 3'000, 3'000, 0, 0, NoComplaint, false, S::Text,
     "заявление по делу особого производства"},
    // pp. 11: the scale of pp. 1 on the contested sum
    {"set-aside-award", {"333.19", 1, 11}, nullptr, R::Scale, 0, 0, 0, 0, NoComplaint, false, S::Text,
     "заявление об отмене решения третейского суда"},
    // pp. 12: 1 500
    {"duplicate-writ", {"333.19", 1, 12}, nullptr, R::Flat, 1'500, 1'500, 0, 0, NoComplaint, false,
     S::TextOneQuotation, "дубликат исполнительного листа; пересмотр заочного решения вынесшим его судом"},
    // pp. 14: 10 000
    {"new-circumstances", {"333.19", 1, 14}, nullptr, R::Flat, 10'000, 10'000, 0, 0, NoComplaint, false,
     S::TextOneQuotation, "пересмотр по новым или вновь открывшимся обстоятельствам"},
    // pp. 16: 150; 300 for children and the claimant together; no such claim of an organisation
    {"alimony", {"333.19", 1, 16}, nullptr, R::Alimony, 150, None, 300, 0, NoComplaint, false, S::Text,
     "иск о взыскании алиментов (уплачивает ответчик, истец освобожден)"},
    // pp. 19: the appeal fee of EditionFrom2024
    {"appeal", {"333.19", 1, 19}, nullptr, R::Complaint, 0, 0, 0, 0, TComplaintKind::Appeal, false, S::Law,
     "апелляционная жалоба; частная жалоба; кассационная жалоба на судебный приказ"},
    // pp. 20: the cassation fee of EditionFrom2024
    {"cassation", {"333.19", 1, 20}, nullptr, R::Complaint, 0, 0, 0, 0, TComplaintKind::Cassation, false,
     S::Law, "кассационная жалоба"},
    // pp. 21: the Supreme Court fee of EditionFrom2024
    {"supreme", {"333.19", 1, 21}, nullptr, R::Complaint, 0, 0, 0, 0, TComplaintKind::Supervisory, false,
     S::Law, "кассационная или надзорная жалоба в Верховный Суд РФ"},
    // pp. 4, 6, 7, 9, 10, 13, 15, 17, 18: the current figures are not established here
    {"normative", {"333.19", 1, 0}, "4, 6, 7, 9, 10, 13, 15, 17, 18", R::NotEstablished, 0, 0, 0, 0,
     NoComplaint, false, S::NotEstablished, "административный иск об оспаривании нормативного акта"},
    {"non-normative", {"333.19", 1, 0}, "4, 6, 7, 9, 10, 13, 15, 17, 18", R::NotEstablished, 0, 0, 0, 0,
     NoComplaint, false, S::NotEstablished,
     "административный иск об оспаривании ненормативного акта, решения, действия (бездействия)"},
    {"award-writ", {"333.19", 1, 0}, "4, 6, 7, 9, 10, 13, 15, 17, 18", R::NotEstablished, 0, 0, 0, 0,
     NoComplaint, false, S::NotEstablished,
     "исполнительный лист на решение третейского суда; признание и исполнение иностранного решения"},
    {"interim", {"333.19", 1, 0}, "4, 6, 7, 9, 10, 13, 15, 17, 18", R::NotEstablished, 0, 0, 0, 0,
     NoComplaint, false, S::NotEstablished, "обеспечительные меры"},
    {"succession", {"333.19", 1, 0}, "4, 6, 7, 9, 10, 13, 15, 17, 18", R::NotEstablished, 0, 0, 0, 0,
     NoComplaint, false, S::NotEstablished, "процессуальное правопреемство"},
    {"reasonable-time", {"333.19", 1, 0}, "4, 6, 7, 9, 10, 13, 15, 17, 18", R::NotEstablished, 0, 0, 0, 0,
     NoComplaint, false, S::NotEstablished,
     "компенсация за нарушение права на судопроизводство или исполнение в разумный срок"},
};

// Art. 333.21 p. 1: arbitration courts and the Supreme Court in arbitration cases.
constexpr TFiling ArbitrationFilings[] = {
    // pp. 1: the scale of EditionFrom2024
    {"claim", {"333.21", 1, 1}, nullptr, R::PropertyClaim, 0, 0, 0, 0, NoComplaint, true, S::Law,
     "имущественный иск, подлежащий оценке"},
    // pp. 2: 15 000 / 50 000
    {"contract", {"333.21", 1, 2}, nullptr, R::Flat, 15'000, 50'000, 0, 0, NoComplaint, true, S::Law,
     "спор о заключении, изменении, расторжении договора или о недействительности сделки без требования "
     "о возврате или присуждении имущества"},
    // pp. 3: the order rule of EditionFrom2024
    {"order", {"333.21", 1, 3}, nullptr, R::CourtOrder, 0, 0, 0, 0, NoComplaint, false, S::Law,
     "заявление о выдаче судебного приказа"},
    // pp. 4: 15 000 / 50 000
    {"non-property", {"333.21", 1, 4}, nullptr, R::Flat, 15'000, 50'000, 0, 0, NoComplaint, true, S::Law,
     "иск неимущественного характера; имущественный иск, не подлежащий оценке"},
    // pp. 5: 10 000 / 60 000
    {"ip-normative", {"333.21", 1, 5}, nullptr, R::Flat, 10'000, 60'000, 0, 0, NoComplaint, false, S::Law,
     "оспаривание нормативных актов федеральных органов власти в сфере интеллектуальной собственности "
     "и средств индивидуализации"},
    // pp. 6: 10 000 / 60 000
    {"ip-explaining", {"333.21", 1, 6}, nullptr, R::Flat, 10'000, 60'000, 0, 0, NoComplaint, false, S::Law,
     "оспаривание разъясняющих законодательство актов этих органов, обладающих нормативными свойствами"},
    // pp. 7: 10 000 / 50 000
    {"non-normative", {"333.21", 1, 7}, nullptr, R::Flat, 10'000, 50'000, 0, 0, NoComplaint, false, S::Law,
     "оспаривание ненормативных актов, решений, действий (бездействия) органов власти и должностных лиц"},
    // pp. 8: 10 000 / 100 000
    {"bankruptcy", {"333.21", 1, 8}, nullptr, R::Flat, 10'000, 100'000, 0, 0, NoComplaint, false, S::Law,
     "заявление о признании должника банкротом (заявление самого должника пошлиной не облагается)"},
    // pp. 9: 50 % of the duty of the item that fits the dispute's substance
    {"bankruptcy-dispute", {"333.21", 1, 9}, nullptr, R::HalfOfFitting, 0, 0, 0, 5'000, NoComplaint, false,
     S::Law, "заявление, иск или обособленный спор в деле о банкротстве"},
    // pp. 10: 30 000
    {"legal-fact", {"333.21", 1, 10}, nullptr, R::Flat, 30'000, 30'000, 0, 0, NoComplaint, false, S::Law,
     "установление фактов, имеющих юридическое значение"},
    // pp. 11: as pp. 1 on the contested sum, as pp. 4 when not valued
    {"third-party", {"333.21", 1, 11}, nullptr, R::ClaimOrNonProperty, 0, 0, 0, 0, NoComplaint, true, S::Law,
     "самостоятельные требования третьего лица"},
    // pp. 12: 5 000 / 25 000
    {"succession", {"333.21", 1, 12}, nullptr, R::Flat, 5'000, 25'000, 0, 0, NoComplaint, false, S::Law,
     "процессуальное правопреемство, кроме универсального"},
    // pp. 13: 30 % of pp. 1 on the sum awarded
    {"award-writ", {"333.21", 1, 13}, nullptr, R::ShareOfScale, 0, 0, 0, 3'000, NoComplaint, false, S::Law,
     "исполнительный лист на решение третейского суда; признание и исполнение иностранного решения"},
    // pp. 14: pp. 1 on the contested sum
    {"set-aside-award", {"333.21", 1, 14}, nullptr, R::Scale, 0, 0, 0, 0, NoComplaint, false, S::Law,
     "отмена решения третейского суда"},
    // pp. 15: 10 000
    {"duplicate-writ", {"333.21", 1, 15}, nullptr, R::Flat, 10'000, 10'000, 0, 0, NoComplaint, false, S::Law,
     "дубликат исполнительного листа; восстановление срока его предъявления; отсрочка или рассрочка, "
     "изменение способа исполнения; поворот исполнения; разъяснение судебного акта"},
    // pp. 16: 30 000
    {"new-circumstances", {"333.21", 1, 16}, nullptr, R::Flat, 30'000, 30'000, 0, 0, NoComplaint, false,
     S::Law, "пересмотр по новым или вновь открывшимся обстоятельствам"},
    // pp. 17: 30 000
    {"interim", {"333.21", 1, 17}, nullptr, R::Flat, 30'000, 30'000, 0, 0, NoComplaint, false, S::Law,
     "обеспечительные меры (также по иску в третейском суде), их замена или отмена"},
    // pp. 18: 300 / 6 000
    {"reasonable-time", {"333.21", 1, 18}, nullptr, R::Flat, 300, 6'000, 0, 0, NoComplaint, false, S::Law,
     "компенсация за нарушение права на судопроизводство или исполнение в разумный срок"},
    // pp. 19: the appeal fee of EditionFrom2024
    {"appeal", {"333.21", 1, 19}, nullptr, R::Complaint, 0, 0, 0, 0, TComplaintKind::Appeal, false, S::Law,
     "апелляционная жалоба; кассационная жалоба на судебный приказ"},
    // pp. 20: the cassation fee of EditionFrom2024
    {"cassation", {"333.21", 1, 20}, nullptr, R::Complaint, 0, 0, 0, 0, TComplaintKind::Cassation, false,
     S::Law, "кассационная жалоба"},
    // pp. 21: the Supreme Court fee of EditionFrom2024
    {"supreme", {"333.21", 1, 21}, nullptr, R::Complaint, 0, 0, 0, 0, TComplaintKind::Supervisory, false,
     S::Law, "кассационная или надзорная жалоба в Верховный Суд РФ; жалоба на отказ судьи в ее передаче"},
};

// Disabled persons of group I or II and their public organisations. General
// courts: art. 333.36 p. 2 and p. 3, cited without a sub-point (a reading of the
// earlier editions, mirrored by art. 333.37). Arbitration: art. 333.37 p. 2
// pp. 1 and 2, p. 3.
constexpr TReliefRule DisabledGeneral = {TReliefKind::Disabled, TCourtKind::General, 1'000'000,
                                         {"333.36", 2, 0}, {"", 0, 0}, {"333.36", 3, 0}, S::Reading};
constexpr TReliefRule DisabledArbitration = {TReliefKind::Disabled, TCourtKind::Arbitration, 1'000'000,
                                             {"333.37", 2, 1}, {"333.37", 2, 2}, {"333.37", 3, 0}, S::Law};

// Several demands in one statement. Arbitration: art. 333.22 p. 1 pp. 1 and 3.
// General courts: art. 333.20 p. 1 pp. 1 (the same words in earlier editions) and,
// for summed prices, art. 333.22 p. 1 pp. 3 read for them too.
constexpr TStatementRules GeneralStatement = {{"333.20", 1, 1}, S::Reading, {"333.22", 1, 3}, S::Reading};
constexpr TStatementRules ArbitrationStatement = {{"333.22", 1, 1}, S::Law, {"333.22", 1, 3}, S::Law};

} // namespace

const TStatementRules &StatementRulesFor(TCourtKind court)
{
    return court == TCourtKind::General ? GeneralStatement : ArbitrationStatement;
}

std::span<const TFiling> FilingsOf(TCourtKind court)
{
    if (court == TCourtKind::General)
        return GeneralFilings;
    return ArbitrationFilings;
}

const TFiling *FindFiling(TCourtKind court, std::string_view id)
{
    for (const TFiling &filing : FilingsOf(court))
        if (id == filing.Id)
            return &filing;
    return nullptr;
}

TAmountNeed AmountNeedOf(const TFiling &filing)
{
    switch (filing.Rule) {
    case R::PropertyClaim:
    case R::Scale:
    case R::CourtOrder:
    case R::ShareOfScale: return TAmountNeed::Required;
    case R::ClaimOrNonProperty: return TAmountNeed::Optional;
    case R::HalfOfFitting: return TAmountNeed::OfFitting;
    default: return TAmountNeed::None;
    }
}

bool IsComputed(const TFiling &filing)
{
    return filing.Status != S::NotEstablished;
}

bool ExistsFor(const TFiling &filing, TPayerKind payer)
{
    if (filing.Rule != R::Flat && filing.Rule != R::Alimony)
        return true;
    return (payer == TPayerKind::Individual ? filing.Individual : filing.Organisation) != NoSuchFiling;
}

const TFlatFee &ComplaintFee(const TFiling &filing, TCourtKind court)
{
    assert(filing.Rule == R::Complaint);
    const TInstanceKind instance = filing.Complaint == TComplaintKind::Supervisory ? TInstanceKind::Supervisory
                                                                                   : TInstanceKind::AppealOrCassation;
    for (const TFlatFee &fee : FlatFees(EditionFrom2024, court, instance))
        if (fee.Kind == filing.Complaint)
            return fee;
    assert(false && "the edition has no fee for this complaint");
    return FlatFees(EditionFrom2024, court, instance).front();
}

std::int64_t FixedFigure(const TFiling &filing, TCourtKind court, TPayerKind payer, bool both)
{
    const bool organisation = payer == TPayerKind::Organisation;
    switch (filing.Rule) {
    case R::Flat: return organisation ? filing.Organisation : filing.Individual;
    case R::Alimony:
        if (organisation)
            return filing.Organisation;
        return both ? filing.Both : filing.Individual;
    case R::Complaint: return FeeFor(ComplaintFee(filing, court), organisation);
    default: return 0;
    }
}

const TReliefRule *ReliefRuleFor(TReliefKind relief, TCourtKind court)
{
    switch (relief) {
    case TReliefKind::None: return nullptr;
    case TReliefKind::Consumer: {
        if (court != TCourtKind::General)
            return nullptr;
        // The consumer rule of EditionFrom2024, in this shape.
        static const TReliefRule consumer = [] {
            const TConsumerRule &rule = EditionFrom2024.Consumer;
            return TReliefRule{TReliefKind::Consumer, TCourtKind::General, rule.Threshold, rule.Exemption,
                               {"", 0, 0}, rule.Reduction, S::Law};
        }();
        return &consumer;
    }
    case TReliefKind::Disabled: return court == TCourtKind::General ? &DisabledGeneral : &DisabledArbitration;
    }
    return nullptr;
}
