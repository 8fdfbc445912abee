#include "payments/TextDecoding.h"

#include <QStringDecoder>

#include <array>

TDecodedText DecodeText(QByteArrayView bytes)
{
    TDecodedText result;
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    if (bom)
        bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        result.Text = std::move(text);
        result.Encoding = bom ? TTextEncoding::Utf8WithBom : TTextEncoding::Utf8;
        return result;
    }
    QStringDecoder cp1251("windows-1251");
    result.Text = cp1251.decode(bytes);
    result.Encoding = TTextEncoding::Windows1251;
    return result;
}

namespace {

// The code page's reverse table, built once from Qt's own decoder: the byte of
// each UTF-16 unit it can hold, 0 for the rest (NUL stays NUL).
const std::array<unsigned char, 0x10000> &Windows1251Bytes()
{
    static const std::array<unsigned char, 0x10000> table = [] {
        std::array<unsigned char, 0x10000> t{};
        QStringDecoder decoder("windows-1251", QStringDecoder::Flag::Stateless);
        for (int b = 1; b < 256; ++b) {
            const char byte = char(b);
            const QString ch = decoder.decode(QByteArrayView(&byte, 1));
            if (ch.size() == 1 && ch[0] != QChar::ReplacementCharacter)
                t[ch[0].unicode()] = static_cast<unsigned char>(b);
        }
        return t;
    }();
    return table;
}

} // namespace

QByteArray EncodeWindows1251(QStringView text, QString *lost)
{
    const auto &table = Windows1251Bytes();
    QByteArray out(text.size(), Qt::Uninitialized);
    char *bytes = out.data(); // one detach, not one per byte
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // ASCII and А–я, nearly every character, without the table's cache lines.
        if (c < 0x80 && c != 0) {
            bytes[n++] = char(c);
            continue;
        }
        if (c >= 0x410 && c <= 0x44F) {
            bytes[n++] = char(c - 0x410 + 0xC0);
            continue;
        }
        const unsigned char b = table[c];
        if (b != 0 || c == 0) {
            bytes[n++] = char(b);
            continue;
        }
        // A pair of surrogates is one character the code page lacks.
        const qsizetype len = QChar::isHighSurrogate(c) && i + 1 < text.size() ? 2 : 1;
        const QStringView ch = text.sliced(i, len);
        if (lost && !lost->contains(ch))
            lost->append(ch);
        bytes[n++] = '?';
        i += len - 1;
    }
    out.truncate(n);
    return out;
}
