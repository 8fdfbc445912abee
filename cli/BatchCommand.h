#pragma once
// gosposhlina-duty --csv: the batch from standard input or --input to
// standard output or --output, as CSV or as a workbook, with the payee's
// payments, the QR codes' folder and the register when asked. Returns the
// exit code; every fault and note goes to standard error.

#include "cli/CommandLine.h"

int RunBatchCommand(const TCommand &command);
