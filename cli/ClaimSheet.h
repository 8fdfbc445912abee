#pragma once
// The calculation sheet from the console: pricesheet/'s page (the same the
// window prints) drawn on the offscreen platform and written as a PDF through
// a save file, or straight to a device or a pipe.

#include "pricesheet/PriceSheet.h"

#include <string>

// False after a stderr line when the file cannot be written.
bool WriteClaimSheet(const TPriceSheet &sheet, const std::string &fileName);
