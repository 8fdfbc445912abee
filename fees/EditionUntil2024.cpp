// The court duty for claims sent to court up to 08.09.2024: the figures the
// calculator's original schedule (TFeeCalculator) computes, held exactly here
// so that each figure can be explained with its provision.
#include "fees/DutyEdition.h"

namespace {

// Art. 333.19 p. 1 pp. 1: courts of general jurisdiction.
constexpr TDutyBracket GeneralClaim[] = {
    {0, 0, 400},                // up to 20 000: 4 %, not less than 400
    {20'000, 800, 300},         // 20 001 - 100 000: 800 + 3 % over 20 000
    {100'000, 3'200, 200},      // 100 001 - 200 000: 3 200 + 2 % over 100 000
    {200'000, 5'200, 100},      // 200 001 - 1 000 000: 5 200 + 1 % over 200 000
    {1'000'000, 13'200, 50},    // over 1 000 000: 13 200 + 0,5 % over 1 000 000, at most 60 000
};

// Art. 333.19 p. 1 pp. 9: appeal or cassation, 50 % of the non-property duty
// of pp. 3 (300 individuals, 6 000 organisations).
constexpr TFlatFee GeneralAppealOrCassation[] = {
    {TComplaintKind::AppealOrCassation, 150, 3'000, {"333.19", 1, 9}},
};
// Supervisory complaint: the full non-property duty of art. 333.19 p. 1 pp. 3.
constexpr TFlatFee GeneralSupervisory[] = {
    {TComplaintKind::Supervisory, 300, 6'000, {"333.19", 1, 3}},
};

// Art. 333.21 p. 1 pp. 1: arbitration courts.
constexpr TDutyBracket ArbitrationClaim[] = {
    {0, 0, 400},                // up to 100 000: 4 %, not less than 2 000
    {100'000, 4'000, 300},      // 100 001 - 200 000: 4 000 + 3 % over 100 000
    {200'000, 7'000, 200},      // 200 001 - 1 000 000: 7 000 + 2 % over 200 000
    {1'000'000, 23'000, 100},   // 1 000 001 - 2 000 000: 23 000 + 1 % over 1 000 000
    {2'000'000, 33'000, 50},    // over 2 000 000: 33 000 + 0,5 % over 2 000 000, at most 200 000
};

// Art. 333.21 p. 1 pp. 12: appeal, cassation and supervisory complaints, 50 % of
// the non-property duty of pp. 4 (6 000).
constexpr TFlatFee ArbitrationAppealOrCassation[] = {
    {TComplaintKind::AppealOrCassation, 3'000, 3'000, {"333.21", 1, 12}},
};
constexpr TFlatFee ArbitrationSupervisory[] = {
    {TComplaintKind::Supervisory, 3'000, 3'000, {"333.21", 1, 12}},
};

} // namespace

const TDutyEdition EditionUntil2024 = {
    // Court order: art. 333.19 p. 1 pp. 2, half of the claim duty.
    {{GeneralClaim, 400, 60'000, {"333.19", 1, 1}}, {true, 0, {"333.19", 1, 2}},
     GeneralAppealOrCassation, GeneralSupervisory},
    // This edition's arbitration schedule has no court-order duty of its own.
    {{ArbitrationClaim, 2'000, 200'000, {"333.21", 1, 1}}, {false, 0, {}},
     ArbitrationAppealOrCassation, ArbitrationSupervisory},
    // Art. 333.36 p. 2 pp. 4 and p. 3.
    {1'000'000, {"333.36", 2, 4}, {"333.36", 3, 0}},
};
