#pragma once
#include <cstdint>
class TFeeCalculator {
public:
    static double CalculateFee(double Price, int16_t Instance, bool CourtGeneral, bool IsCompany, bool IsOrder);
    static double calculateFeeConsumer(double Price, int16_t Instance, bool IsCompany, bool IsOrder);
};
