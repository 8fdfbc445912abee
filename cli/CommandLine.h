#pragma once
// The command line of gosposhlina-duty, read into what to do:
//   gosposhlina-duty [--court general|arbitration] [--payer individual|organisation]
//                    [--relief consumer|disabled] DEMAND [DEMAND...]
//   gosposhlina-duty refund --stage first|appeal|cassation PAID
//   gosposhlina-duty --list [--court general|arbitration]
//   gosposhlina-duty --csv [--csv-separator ,|;|tab] [--csv-encoding utf-8|windows-1251] < in.csv > out.csv
//   gosposhlina-duty --help

#include "cli/CsvOptions.h"
#include "fees/Refund.h"
#include "fees/Statement.h"

#include <string>
#include <vector>

enum class TCommandKind { Compute, Refund, List, Csv, Help };

struct TCommand {
    TCommandKind Kind = TCommandKind::Compute;
    TStatementRequest Statement; // Compute; Court also for List
    TRefundStage Stage = TRefundStage::First;
    std::string Paid;
    TCsvOptions Csv;             // what the line says of the CSV file instead of the guess
    std::string Error;           // a usage error (UTF-8), empty when the line is good
};

TCommand ReadCommandLine(const std::vector<std::string> &arguments);

// The words of the command line's choices, shared with the CSV columns.
bool ReadCourt(std::string_view text, TCourtKind &court);
bool ReadPayer(std::string_view text, TPayerKind &payer);
bool ReadRelief(std::string_view text, TReliefKind &relief);

std::string UsageText();
