/*
 * Splits a byte stream into comma-separated records through one 64 KiB buffer. Next() parses,
 * taking single bytes from Peek() and Get(), which call Fill() when At reaches End, and copying
 * long runs of text straight out of the buffer. The first record also settles the line ending that
 * LineEnd() reports, and the byte order mark is looked for only before it, so both are known once
 * Next() has returned true.
 */
#include "cli/CsvReader.h"

#include <cstring>

TCsvReader::TCsvReader(std::FILE *input) : Input(input), Buffer(1 << 16)
{
}

// Overwrites the buffer, so call it only when At == End, and keep no pointer into Buffer across
// it. A read error ends the input just as the end of the file does; Failed() tells them apart.
bool TCsvReader::Fill()
{
    if (Eof)
        return false;
    At = 0;
    End = std::fread(Buffer.data(), 1, Buffer.size(), Input);
    if (End == 0)
        Eof = true;
    return End > 0;
}

int TCsvReader::Peek()
{
    if (At == End && !Fill())
        return EOF;
    // Without the cast a 0xFF byte would be negative where char is signed and pass for EOF.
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
    return std::ferror(Input) != 0;
}

bool TCsvReader::Next(std::vector<std::string> &fields)
{
    BrokenQuotes = false;
    if (First && Peek() == 0xEF) {
        // A byte order mark before the header: kept aside, written back.
        if (End - At >= 3 && std::memcmp(&Buffer[At], "\xEF\xBB\xBF", 3) == 0) {
            At += 3;
            ByteOrderMark = true;
        }
    }
    // Blank lines between records hold nothing to compute.
    for (;;) {
        const int c = Peek();
        if (c == '\n') {
            Get();
        } else if (c == '\r') {
            Get();
            if (Peek() == '\n')
                Get();
        } else {
            break;
        }
    }
    if (Peek() == EOF)
        return false;
    std::size_t count = 0;
    // Strings left from the previous record are emptied but keep their capacity; the resize at the
    // end drops the surplus ones.
    auto field = [&]() -> std::string & {
        if (count == fields.size())
            fields.emplace_back();
        std::string &f = fields[count++];
        f.clear();
        return f;
    };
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
                if (!quote) {
                    text.append(begin, End - At);
                    At = End;
                    continue;
                }
                text.append(begin, quote - begin);
                At += std::size_t(quote - begin) + 1;
                // The second quote of a pair may lie in the next buffer, hence Peek(), which can
                // refill. "a""b" gives a"b.
                if (Peek() == '"') {
                    text += '"';
                    Get();
                    continue;
                }
                break;
            }
            // After the closing quote only a separator may follow.
            while (Peek() != EOF && Peek() != ',' && Peek() != '\n' && Peek() != '\r') {
                // The stray bytes are kept: "ab"c yields abc, marked as broken.
                BrokenQuotes = true;
                text += char(Get());
            }
        } else {
            for (;;) {
                if (At == End && !Fill())
                    break;
                std::size_t i = At;
                while (i < End && Buffer[i] != ',' && Buffer[i] != '\n' && Buffer[i] != '\r')
                    ++i;
                text.append(&Buffer[At], i - At);
                At = i;
                if (i < End)
                    break;
            }
        }
        // A comma starts another field even at the end of the line, so "a," gives two fields, the
        // second empty.
        const int c = Get();
        if (c == ',')
            continue;
        if (c == '\r') {
            if (Peek() == '\n')
                Get();
            if (First)
                CrLf = true;
        } else if (c == '\n' && First) {
            CrLf = false;
        }
        break;
    }
    fields.resize(count);
    First = false;
    return true;
}
