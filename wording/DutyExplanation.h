#pragma once
// The words beside the duty figures: how a figure was computed (provision and
// arithmetic) and the sentence the copy buttons put on the clipboard. Built
// from the exact duty law in fees/; the amount is shown as typed, grouped by
// thousands with the decimal comma.

#include "wording/ExplanationText.h"
#include "fees/DutyEdition.h"

#include <QString>

#include <vector>

struct TDutyChoice {
    TCourtKind Court = TCourtKind::General;
    TInstanceKind Instance = TInstanceKind::First;
    bool IsCompany = false;
    bool Order = false;
};

// One of several figures of an instance (the appeal and the cassation), each
// paid for its own complaint.
struct TDutyFigure {
    TComplaintKind Kind;
    QString Title; // "Апелляционная жалоба"
    QString Sum;   // "3 000"
    QString How;   // "Апелляционная жалоба: 3 000 руб. (пп. 19 п. 1 ст. 333.19 НК РФ)"
    QString Provision; // "пп. 19 п. 1 ст. 333.19 НК РФ"
};

// What a block of the current law shows and copies.
struct TDutyBlock {
    QString Sum;  // the sum to pay, whole roubles: "8 500"; "3 000 или 5 000" where Figures holds two
    QString How;  // provision and arithmetic
    QString Copy; // a sentence ready for a claim
    QString Warning; // what decides the procedure (a court order past its limit), else empty
    std::vector<TDutyFigure> Figures; // where the instance has more than one figure, each; never a sum
    QString Provision; // the provision of Sum: "пп. 1 п. 1 ст. 333.19 НК РФ"
};

struct TChangeBlock {
    QString Before;     // sum to pay on the first amount
    QString After;      // on the changed amount
    QString Result;     // "К доплате: …", "К возврату: …", "Размер госпошлины не изменился"
    QString Difference; // the bare difference
    QString How;
    QString Copy;
};

// Screen 1, 2 and 3 under the law in force from 09.09.2024. Amount texts are
// the filtered field texts (digits and at most one point).
TDutyBlock DescribeCurrentDuty(const QString &amount, const TDutyChoice &choice);
TChangeBlock DescribeCurrentChange(const QString &before, const QString &after, const TDutyChoice &choice);
TDutyBlock DescribeCurrentConsumerDuty(const QString &amount);

// The how-computed lines of the figures under the edition until 08.09.2024.
QString DescribeDutyUntil2024(const QString &amount, const TDutyChoice &choice);
QString DescribeChangeUntil2024(const QString &before, const QString &after, const TDutyChoice &choice);
QString DescribeConsumerDutyUntil2024(const QString &amount);
