#pragma once
// The QR codes a reader finds in an image, as the raw bytes each symbol
// carries: by zbar, and by ZXing (zxing-cpp), the decoder family most banking
// apps on phones use, which is stricter about small modules than zbar. Both
// are written apart from the encoder.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>

#include <zbar.h>
// After zbar's C++ headers: ZXing's defines an `Error` macro that they would take for their class.
#include <ZXing/ReadBarcode.h>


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

struct TFoundQr {
    QByteArray Bytes;
    QRect Symbol; // the corners ZXing found, in pixels of the image
};

inline QList<TFoundQr> FindQrCodesZxing(const QImage &picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    QList<TFoundQr> found;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode))) {
        if (!result.isValid())
            continue;
        const auto &at = result.position();
        QRect symbol;
        for (int i = 0; i < 4; ++i)
            symbol |= QRect(at[i].x, at[i].y, 1, 1);
        found.push_back({QByteArray(reinterpret_cast<const char *>(result.bytes().data()), qsizetype(result.bytes().size())),
                         symbol});
    }
    return found;
}

// In the order ZXing found them.
inline QList<QByteArray> DecodeQrCodesZxing(const QImage &picture)
{
    QList<QByteArray> bytes;
    for (const TFoundQr &code : FindQrCodesZxing(picture))
        bytes << code.Bytes;
    return bytes;
}
