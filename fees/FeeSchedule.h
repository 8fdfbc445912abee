#pragma once
// The duty schedule, written once for any extended-precision type, so that the
// hardware and the software extended type can be checked against each other.
// TFeeCalculator (FeeCalculatorClass.h) is its public face.

#include <cstdint>

template <class Ext>
class TFeeSchedule {
public:
    static double CalculateFee(double Price, std::int16_t Instance, bool CourtGeneral, bool IsCompany,
                               bool IsOrder)
    {
        double r = 0;
        if (Instance == 1 && CourtGeneral) {
            if (Price <= 20000) {
                r = Round(Ext(Price) * Rate4);
                if (!(r >= 400))
                    r = 400;
            }
            if (Price > 20000 && Price < 100001)
                r = Linear(Price, 20000, Rate3, 800);
            if (Price > 100000 && Price < 200001)
                r = Linear(Price, 100000, Rate2, 3200);
            if (Price > 200000 && Price < 1000001)
                r = Linear(Price, 200000, Rate1, 5200);
            if (Price > 1000000) {
                r = Linear(Price, 1000000, RateHalf, 13200);
                if (r > 60000)
                    r = 60000;
            }
            if (IsOrder)
                r = Round(Ext(r) / Ext(2));
        }
        if (Instance == 1 && !CourtGeneral) {
            if (Price <= 100000) {
                r = Round(Ext(Price) * Rate4);
                if (!(r >= 2000))
                    r = 2000;
            }
            if (Price > 100000 && Price < 200001)
                r = Linear(Price, 100000, Rate3, 4000);
            if (Price > 200000 && Price < 1000001)
                r = Linear(Price, 200000, Rate2, 7000);
            if (Price > 1000000 && Price < 2000001)
                r = Linear(Price, 1000000, Rate1, 23000);
            if (Price > 2000000) {
                r = Linear(Price, 2000000, RateHalf, 33000);
                if (r > 200000)
                    r = 200000;
            }
        }
        if (Instance == 2)
            r = (!CourtGeneral || IsCompany) ? 3000 : 150;
        if (Instance == 3)
            r = !CourtGeneral ? 3000 : (IsCompany ? 6000 : 300);
        return r;
    }

    static double calculateFeeConsumer(double Price, std::int16_t Instance, bool IsCompany, bool IsOrder)
    {
        if (!(Price > 1000000))
            return 0;
        const double withClaim = CalculateFee(Price, Instance, true, IsCompany, IsOrder);
        const double atOneMillion = CalculateFee(1000000, Instance, true, IsCompany, IsOrder);
        return withClaim - atOneMillion; // one rounding, straight to double
    }

    // The extended values nearest to 4 %, 3 %, 2 %, 1 % and 0.5 % (a correctly
    // rounded quotient is the nearest value); each lies a little below its decimal.
    static inline const Ext Rate4 = Ext(4) / Ext(100);
    static inline const Ext Rate3 = Ext(3) / Ext(100);
    static inline const Ext Rate2 = Ext(2) / Ext(100);
    static inline const Ext Rate1 = Ext(1) / Ext(100);
    static inline const Ext RateHalf = Ext(5) / Ext(1000);

private:
    static double Round(const Ext &value) { return static_cast<double>(value); }

    // (Price - threshold) * rate + fixed, each step rounded in extended precision,
    // the whole rounded once to double.
    static double Linear(double Price, int threshold, const Ext &rate, int fixed)
    {
        return Round((Ext(Price) - Ext(threshold)) * rate + Ext(fixed));
    }
};
