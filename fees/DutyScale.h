#pragma once
// A duty scale by claim price: brackets of (lower, upper], each a fixed part
// plus a rate on the excess over its lower bound, with an optional floor and
// cap. Evaluated exactly, from the typed digits.

#include "fees/ExactDecimal.h"

#include <cstdint>
#include <span>
#include <string_view>

// A provision of the Tax Code: "пп. SubPoint п. Point ст. Article".
// Point or SubPoint 0 means the unit is not named.
struct TProvision {
    const char *Article = "";
    int Point = 0;
    int SubPoint = 0;
};

struct TDutyBracket {
    std::int64_t Above = 0; // the bracket holds prices over this (the first one from 0)
    std::int64_t Fixed = 0; // roubles
    std::int32_t Rate = 0;  // hundredths of a per cent of the excess over Above
};

struct TDutyScale {
    std::span<const TDutyBracket> Brackets; // ascending by Above, the first Above = 0
    std::int64_t Floor = 0;                 // 0: none
    std::int64_t Cap = 0;                   // 0: none
    TProvision Provision;
};

// A claim price as typed. Prices with more whole digits than any cap needs are
// not read at all: every scale has its cap long before them.
struct TClaimPrice {
    static constexpr std::size_t MaxWholeDigits = 12;

    TExactDecimal Value;
    bool BeyondCaps = false;
    // For choosing the bracket without big-number work.
    std::int64_t WholeRoubles = 0;
    bool HasKopecks = false; // any non-zero digit after the point

    bool IsOver(std::int64_t bound) const
    {
        return BeyondCaps || WholeRoubles > bound || (WholeRoubles == bound && HasKopecks);
    }

    static TClaimPrice FromDigits(std::string_view filtered);
    static TClaimPrice Whole(std::int64_t roubles);
};

struct TScaleResult {
    const TDutyBracket *Bracket = nullptr;
    TExactDecimal Formula; // Fixed + Rate × (price − Above); not computed when BeyondCaps
    bool Floored = false;
    bool Capped = false;
    TExactDecimal Duty;    // the formula after the floor and the cap
};

TScaleResult ApplyScale(const TDutyScale &scale, const TClaimPrice &price);
