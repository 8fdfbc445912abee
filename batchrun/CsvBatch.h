#pragma once
// The batch mode: a CSV file with the columns court, payer, demands (and
// relief, optional) in, the same rows with the columns duty and error (and qr
// for a batch with a payee) added out, one row at a time. A bad row gets its message and the batch goes on.
// The output is in the input's dialect: separator, encoding, byte order mark,
// line end, so that the spreadsheet that saved the file opens the answer as is.

#include "batchrun/BatchHead.h"
#include "batchrun/BatchOptions.h"
#include "batchrun/CsvOptions.h"

class TBatchExtras;
class TBatchPayment;
class TBatchRowWatcher;

#include <cstddef>
#include <cstdio>
#include <string>

struct TBatchResult {
    int ExitCode = 0;   // 0 every row computed; 1 some rows have errors; 2 the input is not a batch
    std::string Fatal;  // for 2: what is wrong (UTF-8)
    long Rows = 0;
    long Errors = 0;
    bool Stopped = false; // by the watcher: the output ends at its row
};

// A file that is not a batch, or not text, found so within the first output
// buffer gets nothing written; found deeper, the output stops at a whole row
// before the fault.
// With `payment`, a column qr follows duty and error, and the rows' payments
// are made as they come.
// `batch` gives the values of columns the file lacks, the amount's column and
// the purpose template; with `extras`, each computed row's QR code and its
// line of the register are made too.
// `watcher` is told of every row and of its warnings.
TBatchResult RunCsvBatch(std::FILE *input, std::FILE *output, const TCsvOptions &options = {},
                         TBatchPayment *payment = nullptr, const TBatchOptions &batch = {},
                         TBatchExtras *extras = nullptr, TBatchRowWatcher *watcher = nullptr);

// The header and at most `rows` first rows, read as the batch reads them.
TBatchHead ReadCsvBatchHead(std::FILE *input, const TCsvOptions &options, const TBatchOptions &batch,
                            std::size_t rows);
