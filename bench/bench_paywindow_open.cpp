// Milliseconds from a press of screen 1's «Оплатить…» to the payment
// window's first paint: the window is built on that press, and reads its
// saved courts and payer then.
#include "paywindow/PaymentOpener.h"
#include "paywindow/uPayment.h"
#include "WindowOpenBench.h"

int main(int argc, char *argv[])
{
    return RunWindowOpenBench<TfrmPayment>(argc, argv, QStringLiteral("btnCalc1NowPay"),
                                           [](QWidget *w) { return OpenedPaymentWindow(w) != nullptr; });
}
