/*
 * Writes the logo as SVG text: a square document on the picture grid, with one polygon for each
 * logo shape, filled in the shape's colour and outlined with the shared logo pen.
 */
#include "ui/scalable_logo.h"

#include <QStringList>

#include "ui/icons.h"

namespace tessellor::ui {

namespace {

// Fixed notation with three decimals never uses an exponent, so every coordinate is a plain SVG
// number: 1.5 becomes "1.500".
QString number(qreal value) {
    return QString::number(value, 'f', 3);
}

}  // namespace

QByteArray scalableLogo() {
    const QString grid = QString::number(kPictureGrid);
    QString svg = QStringLiteral(
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                      "viewBox=\"0 0 %1 %1\">\n")
                      .arg(grid);
    const QPen edge = logoEdge();
    for (const LogoShape& shape : logoShapes()) {
        QStringList points;
        for (const QPointF& point : shape.outline)
            points << number(point.x()) + u',' + number(point.y());
        svg += QStringLiteral(
                   "<polygon points=\"%1\" fill=\"%2\" stroke=\"%3\" stroke-width=\"%4\"/>\n")
                   .arg(points.join(u' '), shape.fill.name(), edge.color().name(),
                        number(edge.widthF()));
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

}  // namespace tessellor::ui
