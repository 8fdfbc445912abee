#include "batchrun/CsvWriter.h"

namespace {

constexpr std::size_t FlushAt = 1 << 16;

} // namespace

TCsvWriter::TCsvWriter(std::FILE *output, char separator, const char *lineEnd, std::optional<TCsvEncoding> encoding)
    : Output(output), Separator(separator), LineEnd(lineEnd), Encoding(encoding),
      QuoteMask(std::uint64_t(1) << separator | std::uint64_t(1) << '"' | std::uint64_t(1) << '\r' | std::uint64_t(1) << '\n')
{
    Buffer.reserve(FlushAt + 4096);
}

TCsvWriter::~TCsvWriter()
{
    Flush();
}

void TCsvWriter::Field(std::string_view bytes)
{
    if (FieldsInRecord++ > 0)
        Buffer += Separator;
    // One pass, no search per character (find_first_of calls memchr for each one).
    // The bytes that ask for quotes are all below 64: one bit each in a word.
    const auto needsQuotes = [mask = QuoteMask](std::string_view text) {
        for (const char c : text)
            if (static_cast<unsigned char>(c) < 64 && (mask >> static_cast<unsigned char>(c)) & 1)
                return true;
        return false;
    };
    // At the very start, bytes that look like a byte order mark are data only in quotes.
    const bool looksMarked = AtStart && (bytes.substr(0, 3) == "\xEF\xBB\xBF" || bytes.substr(0, 2) == "\xFF\xFE"
                                         || bytes.substr(0, 2) == "\xFE\xFF");
    AtStart = false;
    if (!looksMarked && !needsQuotes(bytes)) {
        Buffer.append(bytes);
        return;
    }
    // Whole runs up to each quote, which is doubled: a long field (a payment
    // QR text with an address) holds few quotes and many commas.
    Buffer += '"';
    for (std::size_t at = 0;;) {
        const std::size_t quote = bytes.find('"', at);
        if (quote == std::string_view::npos) {
            Buffer.append(bytes.substr(at));
            break;
        }
        Buffer.append(bytes.substr(at, quote + 1 - at));
        Buffer += '"';
        at = quote + 1;
    }
    Buffer += '"';
}

void TCsvWriter::Text(std::string_view utf8)
{
    if (Encoding == TCsvEncoding::Windows1251 && !IsPlainAscii(utf8)) {
        Encoded.clear();
        AppendWindows1251FromUtf8(utf8, Encoded);
        Field(Encoded);
        return;
    }
    if (!Encoding && !IsPlainAscii(utf8))
        HeldText = true;
    Field(utf8);
}

void TCsvWriter::EndRecord()
{
    // A record of one empty field would read back as a blank line, which holds no record.
    if (FieldsInRecord == 1 && Buffer.size() == RecordStart)
        Buffer += "\"\"";
    Buffer += LineEnd;
    FieldsInRecord = 0;
    RecordStart = Buffer.size();
    if (Buffer.size() >= FlushAt && !HeldText)
        Flush();
}

void TCsvWriter::Raw(std::string_view bytes)
{
    AtStart = AtStart && bytes.empty();
    Buffer.append(bytes);
    RecordStart = Buffer.size();
}

void TCsvWriter::SetEncoding(TCsvEncoding encoding)
{
    if (Encoding)
        return;
    Encoding = encoding;
    if (HeldText && encoding == TCsvEncoding::Windows1251) {
        // All that is held is ASCII and the program's UTF-8 words.
        Encoded.clear();
        AppendWindows1251FromUtf8(Buffer, Encoded);
        Buffer.swap(Encoded);
        RecordStart = Buffer.size(); // called between records
    }
    HeldText = false;
}

bool TCsvWriter::Flush()
{
    if (!Buffer.empty() && std::fwrite(Buffer.data(), 1, Buffer.size(), Output) != Buffer.size()) {
        Buffer.clear();
        RecordStart = 0;
        return false;
    }
    Buffer.clear();
    RecordStart = 0;
    return std::fflush(Output) == 0;
}

void TCsvWriter::Discard()
{
    Buffer.clear();
    RecordStart = 0;
    FieldsInRecord = 0;
    HeldText = false;
}
