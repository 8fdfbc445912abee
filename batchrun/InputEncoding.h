#pragma once
// The encoding of a CSV file as it is read. Given on the command line or by a
// byte order mark, it is known from the start; otherwise the first record with
// a byte that is not ASCII decides: UTF-8 when that record is well-formed UTF-8,
// else windows-1251. Every record is then checked against it, so that a file in
// two encodings, or not a text at all, is caught where it goes wrong.

#include "batchrun/CsvEncoding.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TInputEncoding {
public:
    explicit TInputEncoding(std::optional<TCsvEncoding> given) : Encoding(given), Given(given.has_value()) {}

    void TakeByteOrderMark() { Encoding = TCsvEncoding::Utf8, Marked = true; }
    // For a file whose bytes have all been ASCII so far.
    void Settle(TCsvEncoding encoding) { Encoding = encoding, Settled = true; }
    std::optional<TCsvEncoding> Known() const { return Encoding; }

    // False when the record's bytes are not text in the file's encoding; the
    // record found on `line` if it decides the encoding.
    bool Accept(const std::vector<std::string> &fields, long line);
    // Why the last record refused was not text, for a message.
    std::string Refusal(long line) const;

    // A cell as UTF-8: itself, or its letters from windows-1251 in `scratch`.
    std::string_view Utf8(std::string_view cell, std::string &scratch) const
    {
        if (Encoding != TCsvEncoding::Windows1251 || IsPlainAscii(cell))
            return cell;
        scratch.clear();
        AppendUtf8FromWindows1251(cell, scratch);
        return scratch;
    }

private:
    std::optional<TCsvEncoding> Encoding;
    bool Given = false;
    bool Marked = false;
    bool Settled = false;
    long DecidedOn = 0;
    bool NulByte = false;
};
