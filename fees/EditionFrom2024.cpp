// The court duty for claims, applications and complaints sent to court from
// 09.09.2024: Tax Code art. 333.19, 333.21 and 333.36 as amended by Federal
// Law of 08.08.2024 N 259-FZ. Each figure is a one-line change here.
#include "fees/DutyEdition.h"

namespace {

// Art. 333.19 p. 1 pp. 1: property claims, courts of general jurisdiction.
constexpr TDutyBracket GeneralClaim[] = {
    {0, 4'000, 0},               // up to 100 000: 4 000
    {100'000, 4'000, 300},       // 100 001 - 300 000: 4 000 + 3 % over 100 000
    {300'000, 10'000, 250},      // 300 001 - 500 000: 10 000 + 2,5 % over 300 000
    {500'000, 15'000, 200},      // 500 001 - 1 000 000: 15 000 + 2 % over 500 000
    {1'000'000, 25'000, 100},    // 1 000 001 - 3 000 000: 25 000 + 1 % over 1 000 000
    {3'000'000, 45'000, 70},     // 3 000 001 - 8 000 000: 45 000 + 0,7 % over 3 000 000
    {8'000'000, 80'000, 35},     // 8 000 001 - 24 000 000: 80 000 + 0,35 % over 8 000 000
    {24'000'000, 136'000, 30},   // 24 000 001 - 50 000 000: 136 000 + 0,3 % over 24 000 000
    {50'000'000, 214'000, 20},   // 50 000 001 - 100 000 000: 214 000 + 0,2 % over 50 000 000
    {100'000'000, 314'000, 15},  // over 100 000 000: 314 000 + 0,15 % over 100 000 000, at most 900 000
};

// Art. 333.19 p. 1 pp. 19, 20 and 21: appeal (and a private complaint), cassation,
// the Supreme Court (cassation or supervisory); individual / organisation.
constexpr TFlatFee GeneralAppealOrCassation[] = {
    {TComplaintKind::Appeal, 3'000, 15'000, {"333.19", 1, 19}},
    {TComplaintKind::Cassation, 5'000, 20'000, {"333.19", 1, 20}},
};
constexpr TFlatFee GeneralSupervisory[] = {
    {TComplaintKind::Supervisory, 7'000, 25'000, {"333.19", 1, 21}},
};

// Art. 333.21 p. 1 pp. 1: property claims, arbitration courts.
constexpr TDutyBracket ArbitrationClaim[] = {
    {0, 10'000, 0},              // up to 100 000: 10 000
    {100'000, 10'000, 500},      // 100 001 - 1 000 000: 10 000 + 5 % over 100 000
    {1'000'000, 55'000, 300},    // 1 000 001 - 10 000 000: 55 000 + 3 % over 1 000 000
    {10'000'000, 325'000, 100},  // 10 000 001 - 50 000 000: 325 000 + 1 % over 10 000 000
    {50'000'000, 725'000, 50},   // over 50 000 000: 725 000 + 0,5 % over 50 000 000, at most 10 000 000
};

// Art. 333.21 p. 1 pp. 19, 20 and 21.
constexpr TFlatFee ArbitrationAppealOrCassation[] = {
    {TComplaintKind::Appeal, 10'000, 30'000, {"333.21", 1, 19}},
    {TComplaintKind::Cassation, 20'000, 50'000, {"333.21", 1, 20}},
};
constexpr TFlatFee ArbitrationSupervisory[] = {
    {TComplaintKind::Supervisory, 30'000, 80'000, {"333.21", 1, 21}},
};

} // namespace

const TDutyEdition EditionFrom2024 = {
    // Court order: art. 333.19 p. 1 pp. 2, half of the claim duty, no minimum.
    {{GeneralClaim, 0, 900'000, {"333.19", 1, 1}}, {true, 0, {"333.19", 1, 2}},
     GeneralAppealOrCassation, GeneralSupervisory},
    // Court order: art. 333.21 p. 1 pp. 3, half of the claim duty, not less than 8 000.
    {{ArbitrationClaim, 0, 10'000'000, {"333.21", 1, 1}}, {true, 8'000, {"333.21", 1, 3}},
     ArbitrationAppealOrCassation, ArbitrationSupervisory},
    // Consumer claims: exempt up to 1 000 000 (art. 333.36 p. 2 pp. 4); above it the
    // duty on the price less the duty on 1 000 000 (art. 333.36 p. 3).
    {1'000'000, {"333.36", 2, 4}, {"333.36", 3, 0}},
};
