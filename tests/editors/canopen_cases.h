#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <span>

#include "editors/canopen_editor.h"
#include "support/project_folder.h"
#include "support/qt_printers.h"
#include "support/scripted_messenger.h"

namespace tessellor::testing {

// Data columns 1..n of a row, from column 1.
inline void fillRow(Table& table, int row, const QStringList& cells) {
    for (int column = 1; column <= cells.size(); ++column)
        table.setText(row, column, cells[column - 1]);
}

// What OK reports about row `row`: the editor's "Error row " text, the row and the check's
// text; an address check adds the highest position of the internal array.
struct RowFailures {
    int errorRow;
    Message operator()(int row, int text) const { return Message(errorRow).value(row).text(text); }
    Message address(int row, int text) const { return (*this)(row, text).value(1499); }
};

// The message of the editor's first failing check; empty when the tables may be saved.
inline Message failureMessage(const TableEditor& editor) {
    const std::optional<TableFailure> failure = editor.validate();
    return failure ? failure->message : Message();
}

// One row given to validation. The rows above it hold a row that passes.
struct ValidationCase {
    int table;
    int row;
    QStringList cells;
    Message expected;  // empty: passes
};

// Runs every case on the freshly shown editor and checks what OK would report.
inline void expectValidation(CanOpenEditor& editor, const ProjectFiles& files,
                             const std::array<QStringList, 2>& passingRows,
                             std::span<const ValidationCase> cases) {
    for (const ValidationCase& c : cases) {
        ScriptedMessenger messenger;
        editor.show(files, messenger);
        Table& table = editor.table(c.table);
        for (int row = 1; row < c.row; ++row)
            fillRow(table, row, passingRows[static_cast<size_t>(c.table)]);
        fillRow(table, c.row, c.cells);
        const std::string name = c.cells.join(u'|').toStdString();
        const std::optional<TableFailure> failure = editor.validate();
        EXPECT_EQ(failure.has_value(), !c.expected.isEmpty()) << name;
        if (!failure)
            continue;
        EXPECT_EQ(failure->message.render().toStdString(), c.expected.render().toStdString())
            << name;
        EXPECT_EQ(failure->cell.table, c.table) << name;
        EXPECT_EQ(failure->cell.row, c.row) << name;
        EXPECT_TRUE(failureMessage(editor) == c.expected) << name;
    }
}

// A file the editor wrote comes back byte for byte after it has been opened and confirmed.
inline void expectRoundTrip(CanOpenEditor& editor, const ProjectFolder& folder,
                            const QString& fileName, const QByteArray& bytes) {
    folder.write(fileName, bytes);
    ScriptedMessenger messenger;
    editor.show(folder.files(), messenger);
    ASSERT_TRUE(editor.accept(messenger));
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_EQ(folder.read(fileName), bytes);
}

}  // namespace tessellor::testing
