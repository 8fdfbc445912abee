#pragma once
// gosposhlina-duty pay: one payment of SUM roubles to the payee of a requisites
// file. Standard output's first line is the payment QR code's text exactly as
// encoded; the QR image, the receipt and the bank-client payment order go to
// the files named. Nothing is written unless every input passes.

#include "cli/CommandLine.h"

// 0 done; 2 a bad sum, payee, payer or file, each fault a line on standard error.
int Pay(const TPaymentOptions &options);
