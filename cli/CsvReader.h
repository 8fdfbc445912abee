#pragma once
// RFC 4180 records read from a stream one at a time, so that memory stays the
// same whatever the file's length: quoted fields with doubled quotes, commas
// and line breaks inside them; LF or CRLF between records.

#include <cstdio>
#include <string>
#include <vector>

class TCsvReader {
public:
    explicit TCsvReader(std::FILE *input);

    // The next record into `fields` (reused); false at the end of the input.
    // Blank lines are skipped. Malformed() tells whether its quotes were broken.
    bool Next(std::vector<std::string> &fields);
    bool Malformed() const { return BrokenQuotes; }
    // What the first record ended with, to write the same: "\r\n" or "\n".
    const char *LineEnd() const { return CrLf ? "\r\n" : "\n"; }
    bool HadByteOrderMark() const { return ByteOrderMark; }
    bool Failed() const;

private:
    int Peek();
    int Get();
    bool Fill();

    std::FILE *Input;
    std::vector<char> Buffer;
    std::size_t At = 0;
    std::size_t End = 0;
    bool Eof = false;
    bool First = true;
    bool CrLf = false;
    bool ByteOrderMark = false;
    bool BrokenQuotes = false;
};
