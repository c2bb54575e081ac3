/*
 * Builds the map as one HTML page: a head with the inline style, the project and the date, then
 * for each array a heading with its count of used positions and an SVG grid drawn from
 * summarize(), then the legend and a table of every use. Each cell colours its halves through
 * kindAt() and draws its cross and dot from the summary's conflict and unfed flags, while the
 * table takes its order from placeOrder() and its notes from marksOf(). Texts come from Message
 * indices and are HTML-escaped before they go into the markup, and the page is returned as UTF-8
 * to match its meta charset.
 */
#include "map/map_page.h"

#include <QLocale>

#include "map/map_analysis.h"
#include "map/map_report.h"
#include "map/map_texts.h"

namespace tessellor::data_map {
namespace {

// Shared by the cells and the legend, so that the legend's swatches match the pictures.
constexpr char kConflictColour[] = "#d00000";
constexpr char kUnusedColour[] = "#eeeeee";

// For print, the header row of the table repeats on each page, rows are not split across pages,
// and the grid is scaled to the page width while its viewBox keeps the cells square.
constexpr char kStyle[] = R"(
@page { size: A4; margin: 12mm; }
body { font-family: "DejaVu Sans", sans-serif; font-size: 10pt; color: #000; margin: 8px; }
h1 { font-size: 16pt; margin: 0 0 4pt; }
h2 { font-size: 11pt; margin: 10pt 0 3pt; break-after: avoid; }
dl { margin: 0; } dt { float: left; font-weight: bold; margin-right: 6pt; } dd { margin: 0 0 2pt; }
svg { display: block; }
svg text { font-size: 8px; fill: #555; }
.legend { list-style: none; padding: 0; margin: 0; }
.legend li { margin: 2pt 0; } .legend svg { display: inline-block; vertical-align: middle; }
table { border-collapse: collapse; font-size: 8pt; }
th, td { border: 0.5pt solid #999; padding: 1px 4px; text-align: left; }
thead { display: table-header-group; } tr { break-inside: avoid; }
@media print { .grid { width: 100%; height: auto; } }
)";

// Project names and rendered messages pass through here so that <, > and & in them are not read as
// markup.
QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// Renders a text index on its own, with no values filled in.
QString words(int text) {
    return escaped(Message(text).render());
}

// The instant as ISO 8601 writes it, with "Z" for UTC; years past 9999 have more digits, where
// Qt's own ISO form gives nothing.
QString isoDate(const QDateTime& date) {
    // The format has no zone offset, so a time that is not UTC gets no suffix at all.
    const QString text = date.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return date.timeSpec() == Qt::UTC ? text + u'Z' : text;
}

// A whole byte is shown as "0-7", any other mask as its lowest set bit: 0x0C gives bitOf 2, so
// "2".
QString bitsText(std::uint8_t bits) {
    if (bits == kWholeByte)
        return QStringLiteral("0-7");
    return QString::number(bitOf(bits));
}

QString accessText(Access access) {
    return words(access == Access::Put ? texts::kMapPut : texts::kMapTake);
}

// The colour is inserted as given; callers pass only the constants of this file and kindColour().
QString rect(double x, double y, double width, double height, const char* fill) {
    return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>")
        .arg(x)
        .arg(y)
        .arg(width)
        .arg(height)
        .arg(QLatin1String(fill));
}

// One cell at (x, y): the halves coloured by kind, a red cross for a conflict, a dot where a
// taken byte is never put.
QString cell(const DataMap& map, Array array, int position, const PositionSummary& place, int x,
             int y) {
    // With kCell 12 the inner square is 10 units, which leaves a 1-unit gap on every side so
    // neighbouring cells stay apart, and each half is 5 units high.
    constexpr int kInner = PageGrid::kCell - 2;
    // An unused position gets only a grey square, with no title and no group.
    if (!place.used())
        return rect(x + 1, y + 1, kInner, kInner, kUnusedColour);
    QString svg = QStringLiteral("<g>");
    // The title, which browsers show as a tooltip, starts with "in 5" or "out 5" and then has one
    // line per use, in the order of place.uses, so puts come first.
    QStringList titles{QStringLiteral("%1 %2").arg(QLatin1String(arrayName(array))).arg(position)};
    for (const std::size_t index : place.uses)
        titles << escaped(useLine(map.uses[index]).render());
    svg += QStringLiteral("<title>") + titles.join(u'\n') + QStringLiteral("</title>");
    // Each half takes the kind of the first use with that access; a half with no such use stays
    // grey.
    const std::optional<Kind> putter = kindAt(map, place, Access::Put);
    const std::optional<Kind> taker = kindAt(map, place, Access::Take);
    svg += rect(x + 1, y + 1, kInner, kInner / 2, putter ? kindColour(*putter) : kUnusedColour);
    svg += rect(x + 1, y + 1 + kInner / 2, kInner, kInner / 2,
                taker ? kindColour(*taker) : kUnusedColour);
    // Two diagonals across the inner square: at x 36 and y 14 this gives "M37 15l10 10M37 25l10
    // -10".
    if (place.conflict)
        svg += QStringLiteral(
                   "<path d=\"M%1 %2l%3 %3M%1 %4l%3 -%3\" stroke=\"%5\" stroke-width=\"2\"/>")
                   .arg(x + 1)
                   .arg(y + 1)
                   .arg(kInner)
                   .arg(y + 1 + kInner)
                   .arg(QLatin1String(kConflictColour));
    // The dot is centred in the upper half, where an unfed position has no putter: at x 36 and y
    // 14, kInner / 4 truncates to 2, so cx is 42 and cy is 17.
    if (place.unfed)
        svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"2\" fill=\"#000\"/>")
                   .arg(x + 1 + kInner / 2)
                   .arg(y + 1 + kInner / 4);
    return svg + QStringLiteral("</g>");
}

QString arrayPicture(const DataMap& map, Array array, const ArraySummary& summary) {
    // Rounds up, so a partly filled last line still gets drawn: a size of 120 gives (120 + 49) /
    // 50 = 3 lines.
    const int lines = (kArraySize + PageGrid::kColumns - 1) / PageGrid::kColumns;
    // The width is 36 + 50 * 12 = 636 units; the height is 14 units of top margin plus 12 for each
    // line.
    const int width = PageGrid::kLeft + PageGrid::kColumns * PageGrid::kCell;
    const int height = PageGrid::kTop + lines * PageGrid::kCell;
    QString svg = QStringLiteral(
                      "<svg class=\"grid\" xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                      "height=\"%2\" viewBox=\"0 0 %1 %2\" role=\"img\" aria-label=\"%3\">")
                      .arg(width)
                      .arg(height)
                      .arg(words(arrayTitle(array)));
    // Column numbers 0, 10, 20, 30 and 40 sit in the 14-unit top margin, at baseline 10.
    for (int column = 0; column < PageGrid::kColumns; column += 10)
        svg += QStringLiteral("<text x=\"%1\" y=\"10\">%2</text>")
                   .arg(PageGrid::kLeft + column * PageGrid::kCell + 1)
                   .arg(column);
    for (int line = 0; line < lines; ++line) {
        const int y = PageGrid::kTop + line * PageGrid::kCell;
        // Each line is labelled in the left margin with its first position, its baseline 3 units
        // above the bottom of the row.
        svg += QStringLiteral("<text x=\"0\" y=\"%1\">%2</text>")
                   .arg(y + PageGrid::kCell - 3)
                   .arg(line * PageGrid::kColumns);
        for (int column = 0; column < PageGrid::kColumns; ++column) {
            const int position = line * PageGrid::kColumns + column;
            // On the last line, columns past kArraySize get no cell.
            if (position < kArraySize)
                svg += cell(map, array, position, summary[static_cast<std::size_t>(position)],
                            PageGrid::kLeft + column * PageGrid::kCell, y);
        }
    }
    return svg + QStringLiteral("</svg>\n");
}

QString swatch(const QString& inside) {
    // The space after the swatch keeps it apart from the text that follows it.
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"12\" height=\"12\" "
               "viewBox=\"0 0 12 12\">%1</svg> ")
        .arg(inside);
}

// One entry per kind in the order of kKinds, then the grey, the cross and the dot, drawn with the
// same commands as a cell but scaled to 10 units.
QString legend() {
    QString html = QStringLiteral("<h2>") + words(texts::kMapLegend) + QStringLiteral("</h2><p>") +
                   words(texts::kMapLegendHalves) + QStringLiteral("</p><ul class=\"legend\">");
    for (const Kind kind : kKinds)
        html += QStringLiteral("<li>") + swatch(rect(1, 1, 10, 10, kindColour(kind))) +
                words(kindTitle(kind)) + QStringLiteral("</li>");
    html += QStringLiteral("<li>") + swatch(rect(1, 1, 10, 10, kUnusedColour)) +
            words(texts::kMapLegendUnused) + QStringLiteral("</li>");
    html += QStringLiteral("<li>") +
            swatch(QStringLiteral("<path d=\"M1 1l10 10M1 11l10 -10\" stroke=\"%1\" "
                                  "stroke-width=\"2\"/>")
                       .arg(QLatin1String(kConflictColour))) +
            words(texts::kMapLegendConflict) + QStringLiteral("</li>");
    html += QStringLiteral("<li>") +
            swatch(QStringLiteral("<circle cx=\"6\" cy=\"6\" r=\"2\" fill=\"#000\"/>")) +
            words(texts::kMapLegendUnfed) + QStringLiteral("</li></ul>\n");
    return html;
}

QString useTable(const DataMap& map) {
    // An empty map gets a sentence in place of an empty table.
    if (map.uses.empty())
        return QStringLiteral("<p>") + words(texts::kMapNoUse) + QStringLiteral("</p>\n");
    // Computed once and indexed by each use's place in map.uses, not by its row in the table.
    const UseMarks marks = marksOf(map);

    QString html = QStringLiteral("<table><thead><tr>");
    for (const int header : {texts::kMapColumnArray, texts::kMapColumnPosition,
                             texts::kMapColumnBits, texts::kMapColumnAccess, texts::kMapColumnFile,
                             texts::kMapColumnSection, texts::kMapColumnRow, texts::kMapColumnByte,
                             texts::kMapColumnWhat, texts::kMapColumnNote})
        html += QStringLiteral("<th>") + words(header) + QStringLiteral("</th>");
    html += QStringLiteral("</tr></thead><tbody>\n");
    // Rows follow placeOrder: by array, then position, with puts before takes.
    for (const std::size_t index : placeOrder(map)) {
        const Use& use = map.uses[index];
        const TableSource& source = sourceOf(use.table);
        // The notes cell names both marks when a use has both, and stays empty when it has none.
        QStringList notes;
        if (marks.conflict[index])
            notes << words(texts::kMapConflict);
        if (marks.unfed[index])
            notes << words(texts::kMapUnfed);
        const QStringList cells{QLatin1String(arrayName(use.array)),
                                QString::number(use.position),
                                bitsText(use.bits),
                                accessText(use.access),
                                QLatin1String(source.fileName()),
                                QLatin1String(source.sectionName()),
                                QString::number(use.row),
                                QString::number(use.byte),
                                escaped(whatWithObject(use).render()),
                                notes.join(QStringLiteral(", "))};
        html += QStringLiteral("<tr><td>") + cells.join(QStringLiteral("</td><td>")) +
                QStringLiteral("</td></tr>\n");
    }
    return html + QStringLiteral("</tbody></table>\n");
}

}  // namespace

// Any kind not listed, which includes Variable, falls to the default colour.
const char* kindColour(Kind kind) {
    switch (kind) {
        case Kind::Pdo:
            return "#0072b2";
        case Kind::Client:
            return "#009e73";
        case Kind::Server:
            return "#e69f00";
        default:
            return "#cc79a7";
    }
}

QByteArray mapPage(const DataMap& map, const QString& project, const QDateTime& date) {
    // Used both in the browser title, after which comes the project, and in the h1.
    const QString title = words(texts::kMapTitle);
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>") +
        title + QStringLiteral(" - ") + escaped(project) + QStringLiteral("</title><style>") +
        QLatin1String(kStyle) + QStringLiteral("</style></head><body>\n<h1>") + title +
        QStringLiteral("</h1>\n<dl><dt>") + words(texts::kMapProject) +
        QStringLiteral("</dt><dd>") + escaped(project) + QStringLiteral("</dd><dt>") +
        words(texts::kMapDate) + QStringLiteral("</dt><dd>") + isoDate(date) +
        QStringLiteral("</dd></dl>\n");
    for (const Array array : kArrays) {
        // Only positions 0 to kArraySize - 1 are counted and drawn here; uses beyond them appear
        // only in the table.
        const ArraySummary summary = summarize(map, array);
        // count_if returns a signed difference type, which is why the count is cast to qint64 for
        // Message.
        const auto used = std::count_if(summary.begin(), summary.end(),
                                        [](const PositionSummary& place) { return place.used(); });
        html += QStringLiteral("<h2>") +
                escaped(Message(arrayTitle(array))
                            .text(texts::kMapUsedOpen)
                            .value(static_cast<qint64>(used))
                            .text(texts::kMapUsedOf)
                            .value(kArraySize)
                            .text(texts::kMapUsedClose)
                            .render()) +
                QStringLiteral("</h2>\n") + arrayPicture(map, array, summary);
    }
    // The legend comes once, after all the pictures, and is followed by the table.
    html += legend() + QStringLiteral("<h2>") + words(texts::kMapUses) + QStringLiteral("</h2>\n") +
            useTable(map) + QStringLiteral("</body></html>\n");
    return html.toUtf8();
}

}  // namespace tessellor::data_map
