#pragma once
// RFC 4180 records written to a stream through one buffer, in the dialect of
// the file they answer: its separator, line end and encoding. A field is quoted
// when it holds the separator, a quote or a line break, its quotes doubled, and
// the first one when it begins like a byte order mark.
//
// The encoding may not be known yet when writing begins (the input was plain
// ASCII so far, the same bytes in both). Fields copied from such an input are
// ASCII too; the program's own words are kept back, unflushed, from the first
// one that is not ASCII until SetEncoding() says how to write them.

#include "batchrun/CsvEncoding.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

class TCsvWriter {
public:
    TCsvWriter(std::FILE *output, char separator, const char *lineEnd, std::optional<TCsvEncoding> encoding);
    ~TCsvWriter();

    void Field(std::string_view bytes); // already in the output's encoding: a field as read
    void Text(std::string_view utf8);   // the program's own words
    void EndRecord();
    void Raw(std::string_view bytes);

    // Between records; held words are then written in it.
    void SetEncoding(TCsvEncoding encoding);
    bool Holding() const { return HeldText; }
    std::size_t Pending() const { return Buffer.size(); }

    bool Flush();   // all of it, held or not; false when the stream refused the bytes
    void Discard(); // what is not flushed yet is never written

private:
    std::FILE *Output;
    char Separator; // ',', ';' or tab
    const char *LineEnd;
    std::optional<TCsvEncoding> Encoding;
    std::string Buffer;
    std::string Encoded;
    std::size_t RecordStart = 0;
    std::size_t FieldsInRecord = 0;
    std::uint64_t QuoteMask;
    bool HeldText = false; // UTF-8 words in Buffer that wait for the encoding
    bool AtStart = true;   // nothing written yet
};
