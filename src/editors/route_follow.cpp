/*
 * Opens the PDO, SDO client and SDO server editors from the project files and lets each table
 * follow its array's byte moves. For each table it records how many rows moved and which addresses
 * were lost, and it keeps the new bytes of every file in which rows moved. followQuestion turns
 * that result into the question shown before saving. The question lists the moved rows per table
 * and up to 20 lost addresses, counts the rest, and ends with one of two questions depending on
 * whether anything moved.
 */
#include "editors/route_follow.h"

#include <memory>
#include <numeric>

#include "editors/editor_texts.h"
#include "editors/pdo_editor.h"
#include "editors/sdo_client_editor.h"
#include "editors/sdo_server_editor.h"

namespace tessellor {
namespace {

// The lost addresses a question lists before it only counts the others.
constexpr size_t kLostListed = 20;

// Each call builds new editors, which followRoutes then reads from the project files.
std::array<std::unique_ptr<CanOpenEditor>, 3> canOpenEditors() {
    return {std::make_unique<PdoEditor>(), std::make_unique<SdoClientEditor>(),
            std::make_unique<SdoServerEditor>()};
}

// " of " section " in " file, as the rows of a table are named.
Message tablePlace(const FollowedRoutes::TableChange& table) {
    return Message(texts::kRoutesOf)
        .value(QString::fromUtf8(table.file->sections[static_cast<size_t>(table.section)].name()))
        .text(texts::kRoutesIn)
        .value(QString::fromUtf8(table.file->fileName));
}

}  // namespace

int FollowedRoutes::rowsMoved() const {
    return std::accumulate(tables.begin(), tables.end(), 0,
                           [](int sum, const TableChange& table) { return sum + table.rows; });
}

bool FollowedRoutes::anyLost() const {
    return std::any_of(tables.begin(), tables.end(),
                       [](const TableChange& table) { return !table.lost.empty(); });
}

FollowedRoutes followRoutes(const ProjectFiles& files, const std::array<ByteMoves, 2>& moves) {
    FollowedRoutes routes;
    for (const std::unique_ptr<CanOpenEditor>& editor : canOpenEditors()) {
        // An editor whose file reports failures is skipped entirely.
        if (!editor->open(files).empty())
            continue;
        int rowsMoved = 0;
        for (int index = 0; index < editor->tableCount(); ++index) {
            // The table index selects the moves: table 0 follows moves[0], table 1 follows
            // moves[1].
            CanOpenEditor::FollowedMoves followed =
                editor->followMoves(index, moves[static_cast<size_t>(index)]);
            // Tables with neither moved rows nor lost addresses are left out, so tables lists only
            // those touched.
            if (followed.rows == 0 && followed.lost.empty())
                continue;
            rowsMoved += followed.rows;
            routes.tables.push_back(
                {&editor->fileLayout(), index, followed.rows, std::move(followed.lost)});
        }
        // A file is included only when rows moved; a table with only lost addresses appears in
        // tables but gives no file.
        if (rowsMoved > 0)
            routes.files.append(
                {QString::fromUtf8(editor->fileLayout().fileName), editor->fileBytes()});
    }
    return routes;
}

Message followQuestion(const FollowedRoutes& routes) {
    // Whether any row moved selects both the opening text and the closing question.
    const bool moving = routes.rowsMoved() > 0;
    const QString lineBreak = QStringLiteral("\n");
    Message question(moving ? texts::kRoutesMoveIntro : texts::kRoutesLostIntro);
    for (const FollowedRoutes::TableChange& table : routes.tables) {
        if (table.rows > 0) {
            question.value(lineBreak)
                .value(table.rows)
                .text(texts::kRoutesRows)
                .append(tablePlace(table));
        }
    }
    size_t listed = 0;
    size_t unlisted = 0;
    for (const FollowedRoutes::TableChange& table : routes.tables) {
        for (const CanOpenEditor::LostAddress& lost : table.lost) {
            // listed is incremented for every lost address, so the first 20 (listed 0 to 19) are
            // written out and the rest are only counted; with 25 lost, 20 are listed and 5 are
            // counted.
            if (listed++ >= kLostListed) {
                ++unlisted;
                continue;
            }
            question.value(lineBreak)
                .text(texts::kRoutesLostRow)
                .value(lost.row)
                .append(tablePlace(table))
                .text(texts::kRoutesLostByte)
                .value(lost.byte)
                .text(texts::kRoutesLostPosition)
                .value(lost.position)
                .text(texts::kRoutesLostHeld)
                .value(lost.variables)
                .text(texts::kRoutesLostKept);
        }
    }
    if (unlisted > 0)
        question.value(lineBreak)
            .text(texts::kRoutesMore)
            .value(static_cast<qint64>(unlisted))
            .text(texts::kRoutesMoreEnd);
    // A blank line separates the lists from the closing question.
    return question.value(QStringLiteral("\n\n"))
        .text(moving ? texts::kRoutesMoveQuestion : texts::kRoutesSaveAnyway);
}

}  // namespace tessellor
