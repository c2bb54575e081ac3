#include <gtest/gtest.h>

#include <QImage>
#include <QXmlStreamReader>

#include "support/qt_printers.h"
#include "support/widget_application.h"
#include "ui/icons.h"
#include "ui/scalable_logo.h"

namespace tessellor::ui {
namespace {

// The scalable icon is well-formed SVG on the pictures' grid and shows what the painted icon
// shows: at the middle of each of its shapes, the painted logo has that shape's fill.
TEST(ScalableLogo, IsTheLogoThePicturesShow) {
    testing::widgetApplication();
    const int size = 240;
    const QImage painted = picture(Picture::Logo, size).toImage();
    QXmlStreamReader svg(scalableLogo());
    ASSERT_TRUE(svg.readNextStartElement());
    EXPECT_EQ(svg.name(), u"svg");
    EXPECT_EQ(svg.attributes().value("viewBox"), u"0 0 24 24");
    int shapes = 0;
    while (svg.readNextStartElement()) {
        ASSERT_EQ(svg.name(), u"polygon");
        const QStringList points = svg.attributes().value("points").toString().split(u' ');
        ASSERT_EQ(points.size(), 6);
        QPointF middle;
        for (const QString& point : points)
            middle += QPointF(point.section(u',', 0, 0).toDouble(),
                              point.section(u',', 1, 1).toDouble()) /
                      points.size();
        const QPoint pixel = (middle * size / kPictureGrid).toPoint();
        EXPECT_EQ(painted.pixelColor(pixel).name(), svg.attributes().value("fill"))
            << "shape " << shapes;
        ++shapes;
        svg.skipCurrentElement();
    }
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(shapes, static_cast<int>(logoShapes().size()));
}

}  // namespace
}  // namespace tessellor::ui
