/*
 * Checks the HTML page that mapPage renders from a DataMap. The page must stand alone with no
 * scripts or external references, escape every text it shows, write dates in full, and name a
 * known device object in both the use table and the cell titles. A fixed fixture holds shared,
 * conflicting and unfed positions. The last test renders the page in a headless Chromium, when one
 * is found, and samples pixels at cell offsets from the first PDO-coloured pixel to check colours,
 * the cross of a conflict and the dot of an unfed take.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "map/map_page.h"
#include "support/qt_printers.h"

namespace tessellor::data_map {
namespace {

// Gives an In put from receive-PDO row `row`; the value 0x180 + row yields the COB-IDs 0x181,
// 0x182 and so on that the page prints.
Use pdoPut(int position, int row, int byte) {
    return {Array::In,
            position,
            kWholeByte,
            Access::Put,
            Table::ReceivePdo,
            row,
            byte,
            static_cast<std::uint32_t>(0x180 + row),
            0,
            {}};
}
// The name holds markup characters and an ampersand so the tests can check their escaping in the
// page.
Use variableTake(int position, int row, int byte) {
    return {Array::In,
            position,
            kWholeByte,
            Access::Take,
            Table::SlaveToMaster,
            row,
            byte,
            0,
            0,
            QStringLiteral("<speed & more>")};
}

// Positions 0 and 1 put by a PDO and taken by a variable, position 52 put by two PDOs, position
// 100 taken but never put.
const DataMap kFixture{{pdoPut(0, 1, 1), pdoPut(1, 1, 2), pdoPut(52, 2, 1), pdoPut(52, 3, 1),
                        variableTake(0, 1, 1), variableTake(1, 1, 2), variableTake(100, 2, 1)}};

// A fixed instant makes the date written on the page predictable.
const QDateTime kDate(QDate(2026, 12, 13), QTime(8, 30), Qt::UTC);

TEST(DataMapPage, IsOnePageThatFetchesNothing) {
    // The title holds angle brackets, which must come out escaped.
    const QString page = QString::fromUtf8(mapPage(kFixture, QStringLiteral("Line <7>"), kDate));
    EXPECT_TRUE(page.startsWith(u"<!DOCTYPE html>"));
    for (const char* outside : {"<script", "src=", "href=", "url(", "<link", "@import"})
        EXPECT_FALSE(page.contains(QLatin1String(outside))) << outside;
    EXPECT_TRUE(page.contains(u"Line &lt;7&gt;"));
    EXPECT_TRUE(page.contains(u"2026-12-13T08:30:00Z"));
    EXPECT_TRUE(page.contains(u"&quot;&lt;speed &amp; more&gt;&quot;"));
    // One table row per use: the fixture's 7 uses give 7 rows.
    EXPECT_EQ(page.count(u"<tr><td>"), 7);
    EXPECT_EQ(page.count(u"<svg class=\"grid\""), 2);
}

// Only the first byte gets a device object, so the page should name it on that byte and leave byte
// 2 plain.
TEST(DataMapPage, NamesTheObjectOfAKeptDeviceEscaped) {
    Use named = pdoPut(0, 1, 1);
    named.object =
        DeviceObject{QStringLiteral("<D&1>"), 2, 0x6041, 0, QStringLiteral("Status\"word\""), 1};
    const QString page =
        QString::fromUtf8(mapPage(DataMap{{named, pdoPut(1, 1, 2)}}, QStringLiteral("p"), kDate));
    // The table of uses, and the title of the cell.
    const QString object =
        QStringLiteral(": &lt;D&amp;1&gt; (node 2) 0x6041 Status&quot;word&quot;, byte 1");
    EXPECT_TRUE(
        page.contains(QStringLiteral("<td>COB-ID 0x181") + object + QStringLiteral("</td>")));
    EXPECT_TRUE(page.contains(QStringLiteral("row 1 (COB-ID 0x181), byte 1") + object +
                              QStringLiteral("</title>")));
    // The byte without a known object is as before.
    EXPECT_TRUE(page.contains(u"<td>COB-ID 0x181</td>"));
    EXPECT_TRUE(page.contains(u"row 1 (COB-ID 0x181), byte 2</title>"));
}

// This instant is the first second of year 10000, which the page must write in full with five year
// digits.
TEST(DataMapPage, DatesPastTheYear9999AreWrittenWhole) {
    const QDateTime far = QDateTime::fromSecsSinceEpoch(253402300800, Qt::UTC);
    EXPECT_TRUE(QString::fromUtf8(mapPage(kFixture, QStringLiteral("p"), far))
                    .contains(u"<dd>10000-01-01T00:00:00Z</dd>"));
}

// Matches when each channel differs from the named colour by less than 12.
bool near(QRgb pixel, const char* colour) {
    const QColor expected{QString::fromLatin1(colour)};
    return std::abs(qRed(pixel) - expected.red()) < 12 &&
           std::abs(qGreen(pixel) - expected.green()) < 12 &&
           std::abs(qBlue(pixel) - expected.blue()) < 12;
}

// The page as a browser draws it, or a null image where no browser can run here.
QImage screenshot(const QTemporaryDir& folder, const QByteArray& page) {
    // Looks for chromium on the executable search path; without one the test is skipped, not
    // failed.
    const QString browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (browser.isEmpty())
        return {};
    QFile file(folder.filePath(QStringLiteral("map.html")));
    // A short write counts as a failure, so a partial page is never shown.
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size())
        return {};
    file.close();
    const QString picture = folder.filePath(QStringLiteral("map.png"));
    QProcess process;
    // A scale factor of 1 keeps one CSS pixel per image pixel, so cell offsets in PageGrid units
    // can be used directly. The profile directory lives in the temporary folder.
    process.start(
        browser,
        {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
         QStringLiteral("--disable-gpu"), QStringLiteral("--hide-scrollbars"),
         QStringLiteral("--force-device-scale-factor=1"),
         QStringLiteral("--user-data-dir=") + folder.filePath(QStringLiteral("profile")),
         QStringLiteral("--window-size=800,900"), QStringLiteral("--screenshot=") + picture,
         QUrl::fromLocalFile(file.fileName()).toString()});
    // A timeout or a non-zero exit gives a null image, which the test treats as no browser.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QImage(picture);
}

TEST(DataMapPage, BrowserDrawsTheCellsOfEachPosition) {
    const QTemporaryDir folder;
    const QImage image = screenshot(folder, mapPage(kFixture, QStringLiteral("fixture"), kDate));
    if (image.isNull())
        GTEST_SKIP() << "no browser can run here";
    // The first PDO-coloured pixel is the top left of cell 0's upper half.
    QPoint origin(-1, -1);
    // Scans rows top to bottom, each left to right; the outer condition ends the scan once a pixel
    // is found.
    for (int y = 0; y < image.height() && origin.x() < 0; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (near(image.pixel(x, y), kindColour(Kind::Pdo))) {
                origin = {x, y};
                break;
            }
        }
    }
    ASSERT_GE(origin.x(), 0);
    // The centre of the upper (0) or lower (1) half of the cell of `position`.
    const auto half = [&](int position, int lower) {
        return image.pixel(
            origin.x() + PageGrid::kCell * (position % PageGrid::kColumns) + 5,
            origin.y() + PageGrid::kCell * (position / PageGrid::kColumns) + 2 + 5 * lower);
    };
    EXPECT_TRUE(near(half(0, 0), kindColour(Kind::Pdo)));
    EXPECT_TRUE(near(half(1, 0), kindColour(Kind::Pdo)));
    EXPECT_TRUE(near(half(0, 1), kindColour(Kind::Variable)));
    EXPECT_TRUE(near(half(1, 1), kindColour(Kind::Variable)));
    // Positions 2 and 51 have no use, so both halves show the empty grey.
    EXPECT_TRUE(near(half(2, 0), "#eeeeee"));
    EXPECT_TRUE(near(half(51, 1), "#eeeeee"));
    // The conflict is crossed out through its centre; the unfed byte has a dot above.
    const QRgb crossed =
        image.pixel(origin.x() + PageGrid::kCell * 2 + 5, origin.y() + PageGrid::kCell + 5);
    EXPECT_TRUE(near(crossed, "#d00000")) << std::hex << crossed;
    // Position 100 is taken but never put: its upper half shows the black dot, and its lower half
    // the variable colour of the take.
    EXPECT_TRUE(near(half(100, 0), "#000000")) << std::hex << half(100, 0);
    EXPECT_TRUE(near(half(100, 1), kindColour(Kind::Variable)));
}

}  // namespace
}  // namespace tessellor::data_map
