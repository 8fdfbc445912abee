#include "batchrun/CsvEncoding.h"

#include <cstdint>

namespace {

// windows-1251 from 0x80 to 0xBF; from 0xC0 on it is А..я in order. 0 marks 0x98.
constexpr char16_t Upper[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};
constexpr char32_t CyrillicA = 0x0410;
constexpr char32_t NoCharacter = 0xFFFFFFFF;

void AppendUtf8(char32_t c, std::string &out)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The code point at `at`, which moves past it; NoCharacter for a malformed
// sequence (overlong, surrogate, beyond U+10FFFF, cut short), `at` past its lead.
char32_t NextCodePoint(std::string_view text, std::size_t &at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at++);
    if (lead < 0x80)
        return lead;
    std::size_t length;
    char32_t c, least;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 1, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 2, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 3, c = lead & 0x07, least = 0x10000;
    } else {
        return NoCharacter;
    }
    if (text.size() - at < length)
        return NoCharacter;
    for (std::size_t i = 0; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return NoCharacter;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return NoCharacter;
    at += length;
    return c;
}

} // namespace

const char *EncodingName(TCsvEncoding encoding)
{
    return encoding == TCsvEncoding::Utf8 ? "utf-8" : "windows-1251";
}

bool IsTextIn(TCsvEncoding encoding, std::string_view bytes)
{
    if (IsPlainAscii(bytes))
        return true;
    if (encoding == TCsvEncoding::Windows1251)
        return bytes.find('\0') == std::string_view::npos && bytes.find('\x98') == std::string_view::npos;
    for (std::size_t at = 0; at < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[at]);
        // Latin and Cyrillic letters, the bulk of it, without the general decoding.
        if (at + 8 <= bytes.size() && OddBytesOf(bytes.data() + at) == 0) {
            at += 8;
        } else if (lead - 1u < 0x7Fu) {
            ++at;
        } else if (lead >= 0xC2 && lead <= 0xDF && at + 1 < bytes.size()
                   && (static_cast<unsigned char>(bytes[at + 1]) & 0xC0) == 0x80) {
            at += 2;
        } else {
            const char32_t c = NextCodePoint(bytes, at);
            if (c == NoCharacter || c == 0)
                return false;
        }
    }
    return true;
}

void AppendUtf8FromWindows1251(std::string_view bytes, std::string &utf8)
{
    for (const char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b < 0x80)
            utf8 += c;
        else if (b >= 0xC0)
            AppendUtf8(CyrillicA + (b - 0xC0), utf8);
        else
            AppendUtf8(Upper[b - 0x80] ? Upper[b - 0x80] : 0xFFFD, utf8);
    }
}

void AppendWindows1251FromUtf8(std::string_view utf8, std::string &bytes)
{
    // Never longer than the UTF-8 it comes from (the arrow's three bytes give
    // two): room made once and written through a pointer, as a batch converts
    // a QR text of some five hundred bytes on every row.
    const std::size_t start = bytes.size();
    bytes.resize(start + utf8.size());
    char *out = bytes.data() + start;
    for (std::size_t at = 0; at < utf8.size();) {
        if (static_cast<unsigned char>(utf8[at]) < 0x80) {
            *out++ = utf8[at++];
            continue;
        }
        const char32_t c = NextCodePoint(utf8, at);
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c >= CyrillicA && c < CyrillicA + 64) {
            *out++ = char(0xC0 + (c - CyrillicA));
        } else {
            char found = 0;
            for (std::size_t i = 0; i < 64 && !found; ++i)
                if (Upper[i] == c)
                    found = char(0x80 + i);
            if (found) {
                *out++ = found;
            } else if (c == 0x2212) { // minus sign
                *out++ = '-';
            } else if (c == 0x00D7) { // multiplication sign
                *out++ = 'x';
            } else if (c == 0x2192) { // arrow
                *out++ = '-';
                *out++ = '>';
            } else {
                *out++ = '?';
            }
        }
    }
    bytes.resize(std::size_t(out - bytes.data()));
}
