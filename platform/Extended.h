#pragma once
// Extended precision with a 64-bit significand, as the duty schedule needs it.
// Where long double is the x87 format it is used directly; elsewhere (for
// instance on ARM, where long double is a plain double) the software type stands
// in. Defining GOSPOSHLINA_SOFT_EXTENDED forces the software type everywhere, so
// that it can be run through the whole test suite on x86 as well.

#include <cfloat>

#include "platform/SoftExtended.h"

#if LDBL_MANT_DIG == 64 && !defined(GOSPOSHLINA_SOFT_EXTENDED)
#define GOSPOSHLINA_EXTENDED_IS_SOFT 0
using Extended = long double;
#else
#define GOSPOSHLINA_EXTENDED_IS_SOFT 1
using Extended = SoftExtended;
#endif
