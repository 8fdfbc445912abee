#pragma once
// The two encodings a spreadsheet saves text in here: UTF-8, and windows-1251
// of a Russian system. The rules and the messages work in UTF-8; a CSV cell is
// turned into UTF-8 only when it is read, and the program's own words back into
// the file's encoding only when they are written. Byte by byte through a table,
// not through payments/TextDecoding's whole-text decoder: a batch streams a
// million rows and turns only the few cells the rules read.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

enum class TCsvEncoding { Utf8, Windows1251 };

const char *EncodingName(TCsvEncoding encoding); // "utf-8", "windows-1251"

// Whether eight bytes hold a byte above 0x7F or a NUL: the high bit of each
// byte that is, or of a zero byte's borrow.
inline std::uint64_t OddBytesOf(const char *eight)
{
    constexpr std::uint64_t Ones = 0x0101010101010101u, Highs = 0x8080808080808080u;
    std::uint64_t word;
    std::memcpy(&word, eight, 8);
    return (word | ((word - Ones) & ~word)) & Highs;
}

// Holds no byte above 0x7F and no NUL: the same text in both encodings. Eight
// bytes at a time, the last eight overlapping: every row of a batch passes here.
inline bool IsPlainAscii(std::string_view bytes)
{
    const char *p = bytes.data();
    const std::size_t n = bytes.size();
    if (n < 8) {
        unsigned odd = 0;
        for (std::size_t i = 0; i < n; ++i)
            odd |= p[i] == 0 ? 0x80u : static_cast<unsigned char>(p[i]);
        return (odd & 0x80u) == 0;
    }
    std::uint64_t odd = OddBytesOf(p + n - 8);
    for (std::size_t i = 0; i + 8 <= n; i += 8)
        odd |= OddBytesOf(p + i);
    return odd == 0;
}

// Text in the encoding: well-formed, no NUL (a text file has none: a NUL means
// UTF-16 or not a text at all), and in windows-1251 no 0x98, which has no letter.
bool IsTextIn(TCsvEncoding encoding, std::string_view bytes);

void AppendUtf8FromWindows1251(std::string_view bytes, std::string &utf8);
// A character windows-1251 lacks becomes its nearest plain form (− to -, × to x,
// → to ->), or '?' when it has none.
void AppendWindows1251FromUtf8(std::string_view utf8, std::string &bytes);
