#pragma once
// The QR codes a reader finds in an image, decoded by zbar (a reader written
// apart from the encoder), as the raw bytes each symbol carries.

#include <QByteArray>
#include <QImage>
#include <QList>

#include <zbar.h>

inline QList<QByteArray> DecodeQrCodes(const QImage &picture)
{
    using namespace zbar; // the C API, which zbar.h declares in a namespace for C++
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    // zbar wants the rows packed, without Qt's padding to 4 bytes.
    QByteArray packed;
    packed.reserve(qsizetype(grey.width()) * grey.height());
    for (int y = 0; y < grey.height(); ++y)
        packed.append(reinterpret_cast<const char *>(grey.constScanLine(y)), grey.width());

    zbar_image_scanner_t *scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    // The bytes as encoded, not converted by zbar's guess of their character set.
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);
    zbar_image_t *image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, unsigned(grey.width()), unsigned(grey.height()));
    zbar_image_set_data(image, packed.constData(), unsigned(packed.size()), nullptr);
    QList<QByteArray> found;
    if (zbar_scan_image(scanner, image) > 0)
        for (const zbar_symbol_t *symbol = zbar_image_first_symbol(image); symbol;
             symbol = zbar_symbol_next(symbol))
            found << QByteArray(zbar_symbol_get_data(symbol), qsizetype(zbar_symbol_get_data_length(symbol)));
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return found;
}
