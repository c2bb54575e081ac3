#pragma once

#include <QIcon>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <vector>

namespace tessellor::ui {

// The program's own pictures, drawn when first needed.
enum class Picture {
    NewConfiguration,
    OpenConfiguration,
    Parameters,
    Table,
    Groups,
    Document,
    Update,
    Information,
    Options,
    Close,
    Logo,
};

// Every picture is drawn on a square grid of this side and scaled to the size asked for.
inline constexpr int kPictureGrid = 24;

QPixmap picture(Picture which, int size);
QIcon icon(Picture which, int size);

// The logo's shapes on the grid, painted in this order, each filled and edged by logoEdge().
struct LogoShape {
    QPolygonF outline;
    QColor fill;
};
std::vector<LogoShape> logoShapes();
QPen logoEdge();

}  // namespace tessellor::ui
