/*
 * Draws the program's pictures with QPainter on a 24-unit square grid and hands them out as
 * pixmaps and icons of any pixel size. picture() scales the painter from the grid to the requested
 * size and lets draw() pick the routine for the picture. It then keeps the result in QPixmapCache
 * under a key built from the picture and the size, so later requests for the same pair skip the
 * drawing. The routines share one palette and the page() outline; the logo's hexagons come from
 * logoShapes() and logoEdge(), which are public as well.
 */
#include "ui/icons.h"

#include <QPainter>
#include <QPixmapCache>
#include <QtMath>

namespace tessellor::ui {
namespace {

// The shared palette; kPaper fills pages, the gear's hole and the marks on the round badges, and
// edges the logo's hexagons.
const QColor kInk(0x2f, 0x4a, 0x6d);
const QColor kBlue(0x2d, 0x7d, 0xd2);
const QColor kGreen(0x2e, 0x9e, 0x5b);
const QColor kAmber(0xe8, 0xa8, 0x38);
const QColor kRed(0xcf, 0x3b, 0x3b);
const QColor kPaper(0xfd, 0xfd, 0xfb);

// A sheet with its top-right corner cut from (15,2) to (20,7); the two lines draw the fold. Pen
// and brush stay set for the caller to replace.
void page(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawPolygon(QPolygonF({{5, 2}, {15, 2}, {20, 7}, {20, 22}, {5, 22}}));
    p.drawLine(QPointF(15, 2), QPointF(15, 7));
    p.drawLine(QPointF(15, 7), QPointF(20, 7));
}

void newConfiguration(QPainter& p) {
    page(p);
    p.setPen(QPen(kGreen, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12.5, 10), QPointF(12.5, 18));
    p.drawLine(QPointF(8.5, 14), QPointF(16.5, 14));
}

void openConfiguration(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kAmber.darker(115));
    p.drawRoundedRect(QRectF(2, 5, 19, 15), 1.5, 1.5);
    p.drawRect(QRectF(2, 4, 7, 2));
    p.setBrush(kAmber);
    p.drawPolygon(QPolygonF({{5, 10}, {23, 10}, {20, 20}, {2, 20}}));
}

void gear(QPainter& p, const QColor& colour) {
    // save/restore undoes the translate and the eight rotations, so the painter leaves gear() as
    // it came in.
    p.save();
    p.translate(12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The same tooth is drawn above the centre each time, and each 45-degree turn brings the next
    // one into place; 8 × 45 = 360.
    for (int tooth = 0; tooth < 8; ++tooth) {
        p.drawRoundedRect(QRectF(-2, -11, 4, 6), 1, 1);
        p.rotate(45);
    }
    p.drawEllipse(QPointF(0, 0), 7.5, 7.5);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(0, 0), 3, 3);
    p.restore();
}

void table(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(2.5, 4.5, 19, 15));
    p.setBrush(kBlue);
    p.drawRect(QRectF(2.5, 4.5, 19, 4));
    for (qreal y : {12.5, 16.0})
        p.drawLine(QPointF(2.5, y), QPointF(21.5, y));
    for (qreal x : {8.5, 15.0})
        p.drawLine(QPointF(x, 8.5), QPointF(x, 19.5));
}

void groups(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    // The layers go from lightest at the back to full blue at the front; each one is 2 right and 5
    // down from the last, so layer 2 starts at (6.5, 13.5).
    const QColor shades[] = {kBlue.lighter(150), kBlue.lighter(125), kBlue};
    for (int layer = 0; layer < 3; ++layer) {
        p.setBrush(shades[layer]);
        p.drawRoundedRect(QRectF(2.5 + 2 * layer, 3.5 + 5 * layer, 15, 8), 2, 2);
    }
}

void document(QPainter& p) {
    page(p);
    p.setPen(QPen(kBlue, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (qreal y : {11.0, 14.5, 18.0})
        p.drawLine(QPointF(8, y), QPointF(17, y));
}

void update(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kInk.lighter(160));
    p.drawRoundedRect(QRectF(4.5, 13.5, 15, 8), 1.5, 1.5);
    for (qreal x : {7.0, 10.5, 14.0, 17.5})
        p.drawLine(QPointF(x, 21.5), QPointF(x, 23.5));
    p.setBrush(kGreen);
    p.drawPolygon(
        QPolygonF({{12, 1}, {18, 7}, {14.5, 7}, {14.5, 12}, {9.5, 12}, {9.5, 7}, {6, 7}}));
}

void information(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(12, 12), 10.5, 10.5);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(12, 7), 1.8, 1.8);
    p.drawRoundedRect(QRectF(10.3, 10, 3.4, 8.5), 1, 1);
}

void close(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(QPointF(12, 12), 10.5, 10.5);
    p.setPen(QPen(kPaper, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // drawArc takes angles in sixteenths of a degree, hence the × 16; a negative span runs
    // clockwise.
    p.drawArc(QRectF(6.5, 7, 11, 11), 125 * 16, -250 * 16);
    p.drawLine(QPointF(12, 4.5), QPointF(12, 11));
}

// Seven hexagons laid edge to edge: a tile of the pattern the program is named after.
void logo(QPainter& p) {
    p.setPen(logoEdge());
    for (const LogoShape& shape : logoShapes()) {
        p.setBrush(shape.fill);
        p.drawPolygon(shape.outline);
    }
}

void draw(Picture which, QPainter& p) {
    // A value outside the enumerators draws nothing and leaves the pixmap transparent.
    switch (which) {
        case Picture::NewConfiguration:
            return newConfiguration(p);
        case Picture::OpenConfiguration:
            return openConfiguration(p);
        case Picture::Parameters:
            return gear(p, kInk.lighter(130));
        case Picture::Table:
            return table(p);
        case Picture::Groups:
            return groups(p);
        case Picture::Document:
            return document(p);
        case Picture::Update:
            return update(p);
        case Picture::Information:
            return information(p);
        case Picture::Options:
            return gear(p, kGreen);
        case Picture::Close:
            return close(p);
        case Picture::Logo:
            return logo(p);
    }
}

}  // namespace

// Pointy-topped hexagons with circumradius 3.3 and corners at 30°, 90°, and so on. Neighbours in
// the middle row sit one width (3.3·√3 ≈ 5.72) apart, and the rows above and below are shifted by
// half a width and 1.5 radii (4.95). This puts every pair edge to edge around the centre at
// (12,12).
std::vector<LogoShape> logoShapes() {
    const qreal radius = 3.3;
    const qreal width = radius * qSqrt(3.0);
    const QPointF centres[] = {{12, 12},
                               {12 + width, 12},
                               {12 - width, 12},
                               {12 + width / 2, 12 - 1.5 * radius},
                               {12 - width / 2, 12 - 1.5 * radius},
                               {12 + width / 2, 12 + 1.5 * radius},
                               {12 - width / 2, 12 + 1.5 * radius}};
    // Colours pair with centres by index: the middle hexagon is amber.
    const QColor colours[] = {
        kAmber, kBlue, kBlue.darker(120), kGreen, kBlue.lighter(130), kBlue.lighter(130), kGreen};
    std::vector<LogoShape> shapes;
    // Seven is the length of both arrays above.
    for (int i = 0; i < 7; ++i) {
        QPolygonF hexagon;
        for (int corner = 0; corner < 6; ++corner) {
            const qreal angle = qDegreesToRadians(60.0 * corner + 30.0);
            hexagon << centres[i] + QPointF(radius * qCos(angle), radius * qSin(angle));
        }
        shapes.push_back({hexagon, colours[i]});
    }
    return shapes;
}

QPen logoEdge() {
    return QPen(kPaper, 0.6);
}

// Each picture is drawn once per size; buttons showing the same one share it.
QPixmap picture(Picture which, int size) {
    // The size is part of the key, so each size of a picture has its own entry: Logo at 64 and
    // Logo at 48 are cached apart.
    const QString key =
        QStringLiteral("tessellor/picture/%1/%2").arg(static_cast<int>(which)).arg(size);
    QPixmap pixmap;
    // QPixmapCache may drop entries when it is over its limit; a miss simply draws the picture
    // again.
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(size, size);
    // A new QPixmap's pixels are undefined, and the pictures leave most of the square unpainted.
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // For size 48 the scale is 2, so grid point (12,12) lands on pixel (24,24), and pen widths
        // grow with it.
        painter.scale(qreal(size) / kPictureGrid, qreal(size) / kPictureGrid);
        draw(which, painter);
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon icon(Picture which, int size) {
    return QIcon(picture(which, size));
}

}  // namespace tessellor::ui
