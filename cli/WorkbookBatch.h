#pragma once
// The batch over an Excel workbook: its sheet's rows read, computed as CSV
// rows are, and written to a workbook of the same sheet with the columns duty
// and error (and qr with a payee) added, with interest and claim_price before
// them for a batch of money claims; the cells read kept as values of
// their kind, the duty a number.

#include "cli/BatchOptions.h"
#include "cli/CsvBatch.h"

class TBatchPayment;
class TBatchExtras;

TBatchResult RunWorkbookBatch(const TBatchOptions &options, const TCsvOptions &csv, TBatchPayment *payment,
                              TBatchExtras *extras);
