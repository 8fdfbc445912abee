#pragma once
// The court state duty schedule as pure arithmetic: a claim amount and the
// choices in, the duty in roubles out, not rounded to kopecks.

#include <cstdint>

class TFeeCalculator {
public:
    TFeeCalculator() = delete;

    // Instance: 1 first, 2 appeal or cassation, 3 supervisory review; any other gives 0.
    static double CalculateFee(double Price, std::int16_t Instance, bool CourtGeneral, bool IsCompany,
                               bool IsOrder);
    // Consumer-rights claims: the general-jurisdiction duty less the duty on one million.
    static double calculateFeeConsumer(double Price, std::int16_t Instance, bool IsCompany, bool IsOrder);
};
