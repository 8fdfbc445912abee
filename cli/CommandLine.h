#pragma once
// The command line of gosposhlina-duty, read into what to do. UsageText() is
// its synopsis and help; the options and the commands that take them are one
// table in CommandLine.cpp.

#include "batchrun/BatchOptions.h"
#include "batchrun/CsvOptions.h"
#include "fees/Refund.h"
#include "fees/Statement.h"

#include <optional>
#include <string>
#include <vector>

enum class TCommandKind { Compute, Refund, List, Csv, Help, Requisites, Pay, Interest, HousingPenalty };

// What pay and a batch with a payee take: files as named ("-" is standard
// input), texts as given. Whether their contents are good is checked later.
struct TPaymentOptions {
    std::string PayeeFile;
    std::optional<std::string> PayerName;
    std::optional<std::string> PayerInn;
    std::optional<std::string> PayerAddress;
    std::optional<std::string> Purpose;
    std::string QrFile;      // .png or .svg
    std::string ReceiptFile;
    std::string PayerRequisitesFile;
    std::string OrdersFile;  // --1c
    long long FirstNumber = 1;
    std::optional<std::string> Date; // DD.MM.YYYY, a day of the calendar
    std::string Sum;
};

// What interest and housing-penalty take, as written: their values are read
// and checked by cli/ClaimCommand, which says every fault of them at once.
struct TClaimOptions {
    bool Order = false;           // a court order instead of a claim
    std::string Debt, Due, To;
    std::vector<std::string> Payments;  // D=SUM (interest), D=SUM[@MM.YYYY] (housing-penalty)
    std::vector<std::string> Additions; // D=SUM
    std::vector<std::string> Charges;   // MM.YYYY=SUM[@DD.MM.YYYY]
    std::optional<std::string> Penalty, Cap, RateOn, Moratorium, RatesFile, RateHeldTo, SheetFile, After2026;
    bool CapitalRepair = false;
};

struct TCommand {
    TCommandKind Kind = TCommandKind::Compute;
    TStatementRequest Statement; // Compute; Court also for List
    TRefundStage Stage = TRefundStage::First;
    std::string Paid;
    TCsvOptions Csv;             // what the line says of the CSV file instead of the guess
    TBatchOptions Batch;         // Csv: the files, the sheet, the missing columns' values, the QR codes, the register
    std::string RequisitesFile = "-"; // Requisites
    TPaymentOptions Payment;     // Pay; Csv when PayeeFile is given
    TClaimOptions Claim;         // Interest, HousingPenalty (court and payer in Statement)
    std::string Error;           // a usage error (UTF-8), empty when the line is good
};

TCommand ReadCommandLine(const std::vector<std::string> &arguments);

// The words of the command line's choices, shared with the CSV columns: the
// ids, and the office's words for them (batch/OfficeWords).
bool ReadCourt(std::string_view text, TCourtKind &court);
bool ReadPayer(std::string_view text, TPayerKind &payer);
bool ReadRelief(std::string_view text, TReliefKind &relief);

std::string UsageText();
