/*
 * Gathers records in memory and hands them to the stream in blocks of about 64 KiB. Field() puts a
 * comma before a field unless it opens the record, so EndRecord() has to close each record to
 * reset that.
 */
#include "cli/CsvWriter.h"

namespace {

constexpr std::size_t FlushAt = 1 << 16;

// One pass, no search per character (find_first_of calls memchr for each one).
bool NeedsQuotes(std::string_view text)
{
    for (const char c : text)
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    return false;
}

} // namespace

TCsvWriter::TCsvWriter(std::FILE *output, const char *lineEnd) : Output(output), LineEnd(lineEnd)
{
    // The size is checked only at the end of a record, so the buffer can pass FlushAt; the extra
    // room absorbs a last record of up to 4096 bytes without reallocation.
    Buffer.reserve(FlushAt + 4096);
}

TCsvWriter::~TCsvWriter()
{
    Flush();
}

void TCsvWriter::Field(std::string_view text)
{
    if (!FirstField)
        Buffer += ',';
    FirstField = false;
    if (!NeedsQuotes(text)) {
        Buffer.append(text);
        return;
    }
    Buffer += '"';
    for (const char c : text) {
        if (c == '"')
            Buffer += '"';
        Buffer += c;
    }
    Buffer += '"';
}

void TCsvWriter::EndRecord()
{
    Buffer += LineEnd;
    FirstField = true;
    if (Buffer.size() >= FlushAt)
        Flush();
}

// The bytes go in unquoted and FirstField stays as it was, so a following Field() adds no comma on
// their account.
void TCsvWriter::Raw(std::string_view bytes)
{
    Buffer.append(bytes);
}

bool TCsvWriter::Flush()
{
    if (!Buffer.empty() && std::fwrite(Buffer.data(), 1, Buffer.size(), Output) != Buffer.size()) {
        Buffer.clear();
        return false;
    }
    Buffer.clear();
    return std::fflush(Output) == 0;
}
