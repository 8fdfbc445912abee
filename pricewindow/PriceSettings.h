#pragma once
// What the claim-price window keeps between runs, in a section of its own of
// the settings file («ClaimPrice»). An entry that cannot be read back (a kind
// the window does not know, a payment torn apart) is skipped and named in one
// note; it stays in the file until the window writes that key again.

#include "pricewindow/PriceInputs.h"
#include "platform/IniFileWrites.h"

class TMemIniFile;

struct TStoredPrice {
    TPriceInputs Inputs;
    QString Damaged; // one note for every entry skipped; empty when none
};

namespace PriceSettings {

extern const QString Section;

TStoredPrice Read(const TMemIniFile &file);
// The section's keys and values for the settings writer. `previousPayments`:
// how many payment keys were written before, so that those past the end are emptied.
TIniKeyClaim::Values Values(const TPriceInputs &inputs, int previousPayments);

} // namespace PriceSettings
