/*
 * Splits CSV input into records of undecoded bytes, taken from a file block by block or from a
 * text held whole. Peek and Get step through the buffer between At and End, field contents are
 * copied out of it in runs, and Fill replaces the whole block once it is used up. A byte order
 * mark has to be read, and the separator set, before the first record; Ahead shows the bytes in
 * between without consuming them.
 */
#include "batchrun/CsvReader.h"

#include "batchrun/CsvEncoding.h"

#include <cstring>

TCsvReader::TCsvReader(std::FILE *input, char separator) : Input(input), Buffer(1 << 16)
{
    SetSeparator(separator);
}

// Eof is set from the start, so the end of these bytes is the end of input and Fill reads nothing.
TCsvReader::TCsvReader(std::string_view bytes, char separator)
    : Buffer(bytes.begin(), bytes.end()), End(bytes.size()), Eof(true)
{
    SetSeparator(separator);
}

void TCsvReader::SetSeparator(char separator)
{
    Separator = separator;
    // One bit per stopping byte, which needs a separator below 64: ';' is bit 59, tab bit 9.
    StopMask = std::uint64_t(1) << separator | std::uint64_t(1) << '\n' | std::uint64_t(1) << '\r';
}

// The encoding's check of a record in the span the buffer holds, rather than
// field by field: most fields are shorter than the eight bytes it takes at once.
void TCsvReader::CheckSpan()
{
    if (!OddBytes && SpanStart < At)
        OddBytes = !IsPlainAscii(std::string_view(Buffer.data() + SpanStart, At - SpanStart));
    SpanStart = At;
}

bool TCsvReader::Fill()
{
    if (Eof || !Input)
        return false;
    // A record may run over several blocks: its part in this one is checked before fread
    // overwrites it, or its non-ASCII bytes would go unnoticed.
    if (InRecord)
        CheckSpan();
    SpanStart = 0;
    At = 0;
    End = std::fread(Buffer.data(), 1, Buffer.size(), Input);
    // A read error ends the input here too; Failed tells the two apart.
    if (End == 0)
        Eof = true;
    return End > 0;
}

int TCsvReader::Peek()
{
    if (At == End && !Fill())
        return EOF;
    return static_cast<unsigned char>(Buffer[At]);
}

int TCsvReader::Get()
{
    const int c = Peek();
    if (c != EOF)
        ++At;
    return c;
}

bool TCsvReader::Failed() const
{
    return Input && std::ferror(Input) != 0;
}

TByteOrderMark TCsvReader::ReadByteOrderMark()
{
    Peek();
    const std::string_view ahead(Buffer.data() + At, End - At);
    if (ahead.substr(0, 3) == "\xEF\xBB\xBF") {
        At += 3;
        return TByteOrderMark::Utf8;
    }
    if (ahead.substr(0, 2) == "\xFF\xFE" || ahead.substr(0, 2) == "\xFE\xFF")
        return TByteOrderMark::Utf16;
    return TByteOrderMark::None;
}

std::string_view TCsvReader::Ahead()
{
    Peek();
    return std::string_view(Buffer.data() + At, End - At);
}

bool TCsvReader::Next(std::vector<std::string> &fields)
{
    BrokenQuotes = false;
    // Blank lines between records hold nothing to compute.
    for (;;) {
        const int c = Peek();
        if (c == '\n') {
            Get();
            ++NextLine;
        } else if (c == '\r') {
            Get();
            if (Peek() == '\n')
                Get();
            ++NextLine;
        } else {
            break;
        }
    }
    if (Peek() == EOF)
        return false;
    // The line the record starts on; NextLine runs ahead when quoted fields hold line feeds.
    RecordLine = NextLine;
    InRecord = true;
    OddBytes = false;
    SpanStart = At;
    std::size_t count = 0;
    // Strings left from the previous record are cleared and reused, sparing an allocation per
    // field.
    auto field = [&]() -> std::string & {
        if (count == fields.size())
            fields.emplace_back();
        std::string &f = fields[count++];
        f.clear();
        return f;
    };
    const char separator = Separator;
    const std::uint64_t stops = StopMask;
    for (;;) {
        std::string &text = field();
        if (Peek() == '"') {
            Get();
            for (;;) {
                // Copy up to the next quote in one step.
                if (At == End && !Fill()) {
                    BrokenQuotes = true; // the file ended inside quotes
                    break;
                }
                const char *begin = &Buffer[At];
                const char *quote = static_cast<const char *>(std::memchr(begin, '"', End - At));
                const char *stop = quote ? quote : &Buffer[End];
                text.append(begin, stop);
                for (const char *p = begin; (p = static_cast<const char *>(std::memchr(p, '\n', stop - p))); ++p)
                    ++NextLine;
                At += std::size_t(stop - begin);
                if (!quote)
                    continue;
                ++At;
                // A doubled quote is one quote of the text: "a""b" copies a, adds a quote, then
                // goes on to copy b.
                if (Peek() == '"') {
                    text += '"';
                    Get();
                    continue;
                }
                break;
            }
            // After the closing quote only a separator may follow.
            while (Peek() != EOF && Peek() != separator && Peek() != '\n' && Peek() != '\r') {
                BrokenQuotes = true;
                text += char(Get());
            }
        } else {
            for (;;) {
                if (At == End && !Fill())
                    break;
                std::size_t i = At;
                // The bytes that end a field are all below 64: one bit each in a word.
                for (unsigned char c; i < End && ((c = static_cast<unsigned char>(Buffer[i])) >= 64 || !((stops >> c) & 1));)
                    ++i;
                text.append(&Buffer[At], i - At);
                At = i;
                if (i < End)
                    break;
            }
        }
        const int c = Get();
        // A separator always opens another field, so "a;" gives two, the second empty.
        if (c == separator)
            continue;
        if (c == '\r') {
            if (Peek() == '\n')
                Get();
            // The first record alone decides the line end reported for the file.
            if (First)
                CrLf = true;
        }
        if (c != EOF)
            ++NextLine;
        break;
    }
    CheckSpan();
    InRecord = false;
    // Drops what a longer record before this one left behind.
    fields.resize(count);
    First = false;
    return true;
}
