#pragma once
// RFC 4180 records written to a stream through one buffer: a field is quoted
// when it holds a comma, a quote or a line break, its quotes doubled.

#include <cstdio>
#include <string>
#include <string_view>

class TCsvWriter {
public:
    TCsvWriter(std::FILE *output, const char *lineEnd);
    ~TCsvWriter();

    void Field(std::string_view text);
    void EndRecord();
    void Raw(std::string_view bytes);
    bool Flush(); // false when the stream refused the bytes

private:
    std::FILE *Output;
    const char *LineEnd;
    std::string Buffer;
    bool FirstField = true;
};
