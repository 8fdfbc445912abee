#include "paydocs/QrMatrix.h"

#include <qrencode.h>

#include <memory>

TQrMatrix MakeQrMatrix(std::string_view utf8)
{
    TQrMatrix matrix;
    // Encoding the bytes as data, not as a string, keeps the library from
    // switching to its numeric or alphanumeric modes for parts of the text:
    // one 8-bit segment is what payment readers expect.
    const std::unique_ptr<QRcode, void (*)(QRcode *)> code(
        QRcode_encodeData(int(utf8.size()), reinterpret_cast<const unsigned char *>(utf8.data()), 0, QR_ECLEVEL_M),
        QRcode_free);
    if (!code)
        return matrix;
    matrix.Version = code->version;
    matrix.Size = code->width;
    const std::size_t count = std::size_t(code->width) * std::size_t(code->width);
    matrix.Modules.resize(count);
    // Bit 0 of each byte is the module's colour; the others describe its role.
    for (std::size_t i = 0; i < count; ++i)
        matrix.Modules[i] = code->data[i] & 1;
    return matrix;
}
