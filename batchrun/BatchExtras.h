#pragma once
// What a batch makes beside its output file: one PNG of the payment QR code
// per row with a duty (--qr-dir, named by the row's number or the cell of
// --qr-name), and the register of the rows computed (--register, with the
// columns of --register-columns, by default the input's first two).

#include "batchrun/QrFiles.h"

#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class TBatchRegister;
class TOutputFile;

struct TBatchExtrasOptions {
    std::string QrFolder;      // empty: no PNGs
    std::string QrNameColumn;  // empty: the row's number
    std::string RegisterFile;  // empty: no register
    std::vector<std::string> RegisterColumns; // empty: the first two of the input
    std::string Source;        // the input's name for the register's heading
};

class TBatchExtras {
public:
    // Null with `error` when the folder or the register cannot be begun.
    static std::unique_ptr<TBatchExtras> Open(const TBatchExtrasOptions &options, std::string &error);
    ~TBatchExtras();

    // The header's names (UTF-8); false with `error` naming a column it lacks.
    bool FindColumns(const std::vector<std::string> &names, std::string &error);

    // A row computed, its cells in UTF-8 (`cells[i]` the header's column i), its
    // QR text (empty: none) and order number (0: none). An empty text, or the
    // row's error: its PNG could not be written.
    std::string Row(long row, const std::vector<std::string_view> &cells, long long roubles, const std::string &qr,
                    long long order);
    void LeftOut(long errors) { Errors = errors; }
    // The columns whose cells Row reads, once FindColumns has found them.
    std::vector<std::size_t> ColumnsRead() const;
    // The register closed and put in place.
    bool Finish(std::string &error);

private:
    TBatchExtras() = default;
    TBatchExtrasOptions Options;
    std::unique_ptr<TQrFiles> Qr;
    std::unique_ptr<TOutputFile> RegisterFile;
    std::unique_ptr<TBatchRegister> Register;
    std::size_t QrNameAt = std::size_t(-1);
    std::vector<std::size_t> RegisterAt;
    QStringList Titles;
    long Errors = 0;
};
