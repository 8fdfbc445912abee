#include "controls/ImageFit.h"

#include <QGuiApplication>
#include <QImage>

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
    const QImage source(QStringLiteral(":/images/") + Name);
    if (source.isNull())
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(Name));

    const QSize shown = FitSize(source.size(), Box);
    // Scale for the real pixels so that a high-density screen gets a sharp picture.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QSize pixels = (QSizeF(shown) * ratio).toSize();
    QImage scaled = pixels == source.size()
                        ? source
                        : source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap picture = QPixmap::fromImage(scaled);
    picture.setDevicePixelRatio(ratio);
    return picture;
}
