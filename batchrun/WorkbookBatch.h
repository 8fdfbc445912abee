#pragma once
// The batch over an Excel workbook: its sheet's rows read, computed as CSV
// rows are, and written to a workbook of the same sheet with the columns duty
// and error (and qr with a payee) added, with interest and claim_price before
// them for a batch of money claims; the cells read kept as values of
// their kind, the duty a number.

#include "batchrun/BatchOptions.h"
#include "batchrun/CsvBatch.h"

class TBatchPayment;
class TBatchExtras;
class TBatchRowWatcher;

// `watcher` is told of every row.
TBatchResult RunWorkbookBatch(const TBatchOptions &options, const TCsvOptions &csv, TBatchPayment *payment,
                              TBatchExtras *extras, TBatchRowWatcher *watcher = nullptr);

// The header and at most `rows` first rows of the sheet the batch would read
// (options.InputFile, options.Sheet), as the batch reads them.
TBatchHead ReadWorkbookBatchHead(const TBatchOptions &options, std::size_t rows);
