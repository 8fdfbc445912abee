#include "fees/FeeCalculatorClass.h"
double TFeeCalculator::CalculateFee(double P, int16_t I, bool G, bool C, bool O) {
    double r = 0;
    if (I == 1 && G) { if (P <= 20000) { r = P * 0.04L; if (!(r >= 400)) r = 400; }
      if (P > 20000 && P < 100001) r = (P - 20000) * 0.03L + 800;
      if (P > 100000 && P < 200001) r = (P - 100000) * 0.02L + 3200;
      if (P > 200000 && P < 1000001) r = (P - 200000) * 0.01L + 5200;
      if (P > 1000000) { r = (P - 1000000) * 0.005L + 13200; if (r > 60000) r = 60000; }
      if (O) r = r / 2; }
    if (I == 1 && !G) { if (P <= 100000) { r = P * 0.04L; if (!(r >= 2000)) r = 2000; }
      if (P > 100000 && P < 200001) r = (P - 100000) * 0.03L + 4000;
      if (P > 200000 && P < 1000001) r = (P - 200000) * 0.02L + 7000;
      if (P > 1000000 && P < 2000001) r = (P - 1000000) * 0.01L + 23000;
      if (P > 2000000) { r = (P - 2000000) * 0.005L + 33000; if (r > 200000) r = 200000; } }
    if (I == 2) r = (!G || C) ? 3000 : 150;
    if (I == 3) r = !G ? 3000 : (C ? 6000 : 300);
    return r;
}
double TFeeCalculator::calculateFeeConsumer(double P, int16_t I, bool C, bool O) {
    if (P > 1000000) return CalculateFee(P, I, true, C, O) - CalculateFee(1000000, I, true, C, O);
    return 0;
}
