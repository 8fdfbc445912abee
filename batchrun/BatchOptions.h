#pragma once
// What the command line says of a batch beyond the CSV dialect: the files in
// place of standard input and output and whether they are workbooks, the
// sheet, the values of columns the file lacks, the amount's column, the
// purpose template, and the QR codes and the register made beside the output.

#include "batch/BatchRow.h"
#include "batchrun/BatchExtras.h"

#include <string>

struct TBatchOptions {
    std::string InputFile;  // empty: standard input
    std::string OutputFile; // empty: standard output
    bool Workbook = false;  // --format xlsx, or a file name ending in .xlsx
    std::string Sheet;      // empty: the first
    TBatchDefaults Defaults;
    std::string AmountColumn;
    std::string PurposeTemplate;
    TBatchExtrasOptions Extras;
};
