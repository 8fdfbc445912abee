#pragma once
// RFC 4180 records read from a stream one at a time, so that memory stays the
// same whatever the file's length: quoted fields with doubled quotes, the
// separator and line breaks inside them; LF or CRLF between records. The
// separator is a comma, or what a spreadsheet chose instead (';', tab).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

enum class TByteOrderMark { None, Utf8, Utf16 };

class TCsvReader {
public:
    // The separator is one of ',', ';' and tab.
    explicit TCsvReader(std::FILE *input, char separator = ',');
    // The bytes themselves as the whole input.
    TCsvReader(std::string_view bytes, char separator);

    // Before the first record: a UTF-8 mark is taken off, a UTF-16 one is left.
    TByteOrderMark ReadByteOrderMark();
    // The start of the input not read yet (as much as one buffer holds), to
    // look at before choosing the separator.
    std::string_view Ahead();
    void SetSeparator(char separator);

    // The next record into `fields` (reused); false at the end of the input.
    // Blank lines are skipped. Malformed() tells whether its quotes were broken.
    bool Next(std::vector<std::string> &fields);
    bool Malformed() const { return BrokenQuotes; }
    // The last record's bytes are ASCII without NUL: text in any encoding here.
    bool PlainAscii() const { return !OddBytes; }
    // The line of the input that the last record began on, from 1.
    long Line() const { return RecordLine; }
    // What the first record ended with, to write the same: "\r\n" or "\n".
    const char *LineEnd() const { return CrLf ? "\r\n" : "\n"; }
    bool Failed() const;

private:
    int Peek();
    int Get();
    bool Fill();
    void CheckSpan(); // the record's bytes from SpanStart to At

    std::FILE *Input = nullptr;
    std::vector<char> Buffer;
    std::size_t At = 0;
    std::size_t End = 0;
    char Separator = ','; // ',', ';' or tab
    std::uint64_t StopMask = 0; // the bytes that end an unquoted field
    bool Eof = false;
    bool InRecord = false;
    bool OddBytes = false;
    std::size_t SpanStart = 0;
    bool First = true;
    bool CrLf = false;
    bool BrokenQuotes = false;
    long NextLine = 1;
    long RecordLine = 0;
};
