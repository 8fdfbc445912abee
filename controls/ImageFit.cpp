#include "controls/ImageFit.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

QSize FitSize(const QSize &Picture, const QSize &Box)
{
    if (Picture.isEmpty() || Box.isEmpty())
        return QSize(0, 0);
    if (Picture.width() <= Box.width() && Picture.height() <= Box.height())
        return Picture;
    return Picture.scaled(Box, Qt::KeepAspectRatio);
}

QPixmap LoadFittedImage(const QString &Name, const QSize &Box)
{
    // Every picture of the build is a PNG: named, the format spares probing
    // (and loading) each image plugin of the system at start-up.
    QImageReader reader(QStringLiteral(":/images/") + Name, "png");
    const QSize original = reader.size();
    if (!original.isValid())
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(Name));

    const QSize shown = FitSize(original, Box);
    // Scale for the real pixels so that a high-density screen gets a sharp picture.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QSize pixels = (QSizeF(shown) * ratio).toSize();
    // A square copy drawn at exactly this size, where the build has one, spares
    // decoding and scaling the large original (tens of milliseconds at start-up).
    const QString sizedName = QStringLiteral(":/images/sized/%1-%2").arg(Name).arg(pixels.width());
    QImage scaled(pixels.width() == pixels.height() ? sizedName : QString(), "png");
    if (scaled.size() != pixels) {
        const QImage source = reader.read();
        if (source.isNull())
            throw EResNotFound(QStringLiteral("Resource %1 not found").arg(Name));
        scaled = pixels == source.size()
                     ? source
                     : source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap picture = QPixmap::fromImage(scaled);
    picture.setDevicePixelRatio(ratio);
    return picture;
}
