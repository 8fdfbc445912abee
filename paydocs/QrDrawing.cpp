#include "paydocs/QrDrawing.h"

#include <QPainter>
#include <QPainterPath>

#include <charconv>
#include <cstring>
#include <limits>

namespace {

// Calls run(x, y, length) for every horizontal run of dark modules.
template <class F>
void ForEachDarkRun(const TQrMatrix &matrix, F run)
{
    for (int y = 0; y < matrix.Size; ++y)
        for (int x = 0; x < matrix.Size;) {
            // x moves on here or in the loop below, not in the for header. Dark modules at 2, 3
            // and 4 give one call with x 2 and length 3.
            if (!matrix.Dark(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < matrix.Size && matrix.Dark(x, y))
                ++x;
            run(start, y, x - start);
        }
}

} // namespace

QImage QrImage(const TQrMatrix &matrix, int scale)
{
    if (matrix.Empty() || scale < 1)
        return {};
    // The margin is counted twice, once for each side, and scaled along with the modules.
    const int side = (matrix.Size + 2 * QrQuietZone) * scale;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(255);
    ForEachDarkRun(matrix, [&](int x, int y, int length) {
        const int left = (x + QrQuietZone) * scale;
        const int top = (y + QrQuietZone) * scale;
        for (int row = top; row < top + scale; ++row)
            std::fill_n(image.scanLine(row) + left, std::size_t(length * scale), uchar(0));
    });
    return image;
}

namespace {

// At most the digits of an int and its sign; each number is given exactly
// that room, so that a run's text provably fits its buffer.
constexpr int NumberRoom = std::numeric_limits<int>::digits10 + 2;

char *PutNumber(char *at, int number)
{
    return std::to_chars(at, at + NumberRoom, number).ptr;
}

} // namespace

QByteArray QrSvg(const TQrMatrix &matrix)
{
    if (matrix.Empty())
        return {};
    const QByteArray side = QByteArray::number(matrix.Size + 2 * QrQuietZone);
    QByteArray svg;
    svg.reserve(400 + qsizetype(matrix.Size) * matrix.Size * 2);
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 "
           + side + ' ' + side + "\" width=\"" + side + "mm\" height=\"" + side + "mm\" shape-rendering=\"crispEdges\">\n"
           "<rect width=\"" + side + "\" height=\"" + side + "\" fill=\"#fff\"/>\n"
           "<path fill=\"#000\" d=\"";
    // One run of dark modules: M x y h n v1 h-n z, in the module's own units.
    char run[4 * NumberRoom + 8];
    ForEachDarkRun(matrix, [&](int x, int y, int length) {
        char *p = run;
        *p++ = 'M';
        p = PutNumber(p, x + QrQuietZone);
        *p++ = ' ';
        p = PutNumber(p, y + QrQuietZone);
        *p++ = 'h';
        p = PutNumber(p, length);
        std::memcpy(p, "v1h-", 4);
        p += 4;
        p = PutNumber(p, length);
        *p++ = 'z';
        svg.append(run, p - run);
    });
    svg += "\"/>\n</svg>\n";
    return svg;
}

void PaintQr(QPainter &painter, const TQrMatrix &matrix, const QRectF &square)
{
    painter.save();
    painter.fillRect(square, Qt::white);
    if (!matrix.Empty()) {
        // The shorter side decides, so modules stay square. In a 100 by 80 rectangle the code
        // takes 80 by 80 from the top left corner, and the rest stays white.
        const qreal module = std::min(square.width(), square.height()) / (matrix.Size + 2 * QrQuietZone);
        const QPointF origin = square.topLeft() + QPointF(QrQuietZone * module, QrQuietZone * module);
        QPainterPath path;
        ForEachDarkRun(matrix, [&](int x, int y, int length) {
            path.addRect(QRectF(origin.x() + x * module, origin.y() + y * module, length * module, module));
        });
        // Touching rectangles of one path: the winding fill leaves no seams between rows.
        path.setFillRule(Qt::WindingFill);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillPath(path, Qt::black);
    }
    painter.restore();
}
