// Milliseconds from a press of screen 1's «Рассчитать цену иска…» to the
// claim-price window's first paint: the window is built on that press, reads
// its inputs from the settings file and computes once.
#include "pricewindow/PriceOpener.h"
#include "pricewindow/uPrice.h"
#include "WindowOpenBench.h"

int main(int argc, char *argv[])
{
    return RunWindowOpenBench<TfrmPrice>(argc, argv, QStringLiteral("btnCalc1Price"),
                                         [](QWidget *w) { return OpenedPriceWindow(w) != nullptr; });
}
