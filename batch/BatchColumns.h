#pragma once
// The columns of a batch found by the names in its header, in English or in
// Russian, in any letter case: what each statement is (court, payer, relief,
// demands, or a plain amount with its filing) and what its payment carries
// (purpose, ОКТМО, КБК, the person paying).

#include <QString>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

enum class TBatchColumn {
    Court, Payer, Relief, Demands, Amount, Filing,
    Purpose, Oktmo, Kbk, PayerName, PayerInn, PayerAddress,
};
inline constexpr std::size_t BatchColumnCount = 12;

struct TBatchColumns {
    static constexpr std::size_t None = std::size_t(-1);
    std::array<std::size_t, BatchColumnCount> At;
    bool Russian = false; // some column is named in Russian: the added ones are too

    TBatchColumns() { At.fill(None); }
    std::size_t operator[](TBatchColumn column) const { return At[std::size_t(column)]; }
    bool Has(TBatchColumn column) const { return At[std::size_t(column)] != None; }
};

// The header's names; `amountColumn`, when given, is the amount's column
// whatever the other names say (--amount-column).
TBatchColumns FindBatchColumns(const std::vector<QString> &names, const QString &amountColumn = {});

// "court (суд)", for the message of a column missing.
std::string BatchColumnTitle(TBatchColumn column);
// The name of a column in the header's language, for a column the program adds.
const char *BatchColumnName(TBatchColumn column, bool russian);
// Every name a column is known by, English first.
std::vector<const char *> BatchColumnNames(TBatchColumn column);
