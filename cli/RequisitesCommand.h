#pragma once
// gosposhlina-duty requisites [FILE]: the payee's requisites recognised and
// checked, printed as Key=Value lines with the QR code's key names.

#include <string>

// 0 when the nine fields are there and pass; 2 with a line on standard error
// for each fault and nothing on standard output.
int ListRequisites(const std::string &file);
