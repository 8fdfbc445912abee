#pragma once
// The parser of DEMANDs lives in batch/, where the batch window reads them too.
#include "batch/DemandText.h"
