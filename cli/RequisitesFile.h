#pragma once
// A requisites block from a file: decoded (UTF-8 or windows-1251), recognised
// and checked. Every fault is printed on standard error, a warning as a
// warning; the block comes back only when nothing stops a payment.

#include "payments/Requisites.h"

#include <optional>
#include <string>

std::optional<TRequisites> LoadRequisites(const std::string &file, TRequisitesKind kind);
