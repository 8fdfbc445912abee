/*
 * Forwards each call unchanged to TFeeSchedule instantiated with Extended, so the schedule's rate
 * arithmetic runs in that type while callers pass and receive plain doubles.
 */
#include "fees/FeeCalculatorClass.h"

#include "fees/FeeSchedule.h"
#include "platform/Extended.h"

double TFeeCalculator::CalculateFee(double Price, std::int16_t Instance, bool CourtGeneral, bool IsCompany,
                                    bool IsOrder)
{
    return TFeeSchedule<Extended>::CalculateFee(Price, Instance, CourtGeneral, IsCompany, IsOrder);
}

double TFeeCalculator::calculateFeeConsumer(double Price, std::int16_t Instance, bool IsCompany, bool IsOrder)
{
    return TFeeSchedule<Extended>::calculateFeeConsumer(Price, Instance, IsCompany, IsOrder);
}
