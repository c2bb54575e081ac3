/*
 * Holds an editor's tables as laid out by its Setup, reads them from the project file's row
 * sections, and writes them back as XML through accept. open loads the tables, snapshots them into
 * shown_ for isChanged and resets the undo history. Each later edit changes the tables and ends
 * with recordStep. Subclasses hook in through afterLoad, the do* row operations, cellChanged and
 * validate, which Controllo_dati and allFailures call. Row copy and paste go through the copy
 * buffer, guarded by each table's copyFlag; cell blocks travel as tab-separated text.
 */
#include "editors/table_editor.h"

#include <algorithm>

#include "app/safe_write.h"
#include "app/xml_file.h"
#include "app/xml_text.h"
#include "base/file_read.h"
#include "editors/copy_buffer.h"
#include "editors/editor_texts.h"
#include "editors/eds_import_texts.h"
#include "editors/tab_separated.h"
#include "project/row_file.h"
#include "text/text_indices.h"

namespace tessellor {
namespace {

const QString& yesNo(bool checked) {
    return checked ? Table::kChecked : Table::kUnchecked;
}

// The element at `path` ("Outer/Inner") below `parent`, created where missing.
pugi::xml_node sectionAt(pugi::xml_node parent, const char* path) {
    // Existing elements are reused, so tables whose paths share a prefix also share those
    // elements. For example, "A/B" then "A/C" give one A holding both B and C.
    for (const QByteArray& name : QByteArray(path).split('/')) {
        pugi::xml_node child = parent.child(name.constData());
        parent = child ? child : parent.append_child(name.constData());
    }
    return parent;
}

}  // namespace

TableEditor::TableEditor(Setup setup) : setup_(std::move(setup)) {
    for (const TableLayout& layout : setup_.tables)
        tables_.emplace_back(layout);
    // The undo history starts from the freshly cleared tables.
    history_.reset(tables_);
}

std::vector<Message> TableEditor::open(const ProjectFiles& files) {
    std::vector<Message> failures;
    files_ = files;
    path_ = filePath(files);
    resetTables();
    // A missing file is no failure; the tables simply stay empty.
    if (isPresent(path_)) {
        if (const Status loaded = load(); !loaded)
            failures.push_back(loaded.error());
    }
    // unreadable_ reflects load failures only, since it is set before afterLoad can add messages.
    // An unreadable file leaves the tables empty, and accept later asks before replacing it.
    unreadable_ = !failures.empty();
    if (unreadable_)
        resetTables();
    afterLoad(files, failures);
    clearCopyFlags();
    // Whatever afterLoad changed is part of the snapshot, so isChanged compares only later edits
    // against it.
    shown_ = tables_;
    history_.reset(tables_);
    return failures;
}

void TableEditor::show(const ProjectFiles& files, Messenger& messenger) {
    for (const Message& failure : open(files))
        messenger.error(failure);
}

bool TableEditor::isChanged() const {
    for (size_t index = 0; index < tables_.size(); ++index) {
        // A table beyond the snapshot counts as changed.
        if (index >= shown_.size() || !tables_[index].sameCells(shown_[index]))
            return true;
    }
    return false;
}

void TableEditor::resetTables() {
    for (Table& table : tables_)
        table.clear();
}

void TableEditor::afterLoad(const ProjectFiles&, std::vector<Message>&) {}

Status TableEditor::load() {
    const Result<RowFile> file = RowFile::load(path_, *setup_.file);
    if (!file)
        return file.error();
    // Every section is measured before any table is filled. An oversized section therefore stops
    // the load while every table is still empty from open's reset.
    for (size_t index = 0; index < tables_.size(); ++index) {
        const Table& table = tables_[index];
        if (file->section(index).size() > table.rowCount()) {
            return unreadableFileMessage(path_,
                                         Message(texts::kSectionTooLong1)
                                             .value(QString::fromUtf8(table.layout().section))
                                             .text(texts::kSectionTooLong2)
                                             .value(table.rowCount()));
        }
    }
    for (size_t index = 0; index < tables_.size(); ++index) {
        Table& table = tables_[index];
        const bool checksApart = table.layout().kind == TableLayout::Kind::CheckBox;
        int row = 1;
        for (const RowCursor& element : file->section(index)) {
            for (int column = 1; column <= table.columnCount(); ++column) {
                // kNotLoaded columns keep the value that clearing gave them.
                if (table.hasFlag(column, kNotLoaded))
                    continue;
                const QString value = element.value(table.column(column).attribute);
                // In a check-box table any value but N checks the box. This includes a missing
                // attribute, whose value is empty.
                if (checksApart && table.hasFlag(column, kCheckBoxColumn))
                    table.setChecked(row, column, value != Table::kUnchecked);
                else
                    table.setText(row, column, value);
            }
            // At load, a table row and its file row have the same number.
            table.setLoadedRow(row, row);
            ++row;
        }
    }
    return {};
}

QByteArray TableEditor::fileBytes() const {
    xml::ProjectFileWriter writer(setup_.file->root);
    for (const Table& table : tables_) {
        const pugi::xml_node section = sectionAt(writer.root(), table.layout().section);
        const bool checksApart = table.layout().kind == TableLayout::Kind::CheckBox;
        // Only rows up to the first empty key are written. accept asks about data below that point
        // before saving.
        const int rows = table.rowsInUse();
        for (int row = 1; row <= rows; ++row) {
            const pugi::xml_node element = xml::ProjectFileWriter::addRow(section, {});
            for (int column = 1; column <= table.columnCount(); ++column) {
                // Check-box cells of a check-box table are written as Y or N. Every other cell
                // writes its text, computed and kNotLoaded columns included.
                const QString& value = checksApart && table.hasFlag(column, kCheckBoxColumn)
                                           ? yesNo(table.isChecked(row, column))
                                           : table.text(row, column);
                xml::ProjectFileWriter::setAttribute(element, table.column(column).attribute,
                                                     value);
            }
        }
    }
    return writer.bytes();
}

bool TableEditor::accept(Messenger& messenger) {
    // Cleared first, so the cell of an earlier failed attempt is not kept.
    failedCell_.reset();
    // Each step can end the attempt without saving. The steps are validation, then for each table
    // the question about rows below the first empty key, then the question about replacing an
    // unreadable file, the optional beforeSaving_ hook, and the write itself.
    if (!Controllo_dati(messenger))
        return false;
    for (int index = 0; index < tableCount(); ++index) {
        const int row = table(index).firstRowLeftOut();
        if (row > 0 && !messenger.confirmLoss(rowsLeftOutQuestion(index, row)))
            return false;
    }
    if (unreadable_ && !messenger.confirmLoss(Message(texts::kReplaceUnreadable)))
        return false;
    if (beforeSaving_ && !beforeSaving_(messenger))
        return false;
    if (!save(messenger))
        return false;
    // Only a successful save stops the unreadable-file question from coming back.
    unreadable_ = false;
    return true;
}

bool TableEditor::save(Messenger& messenger) {
    const Status written = writeOwnFile();
    if (!written)
        messenger.error(written.error());
    return written.ok();
}

Status TableEditor::writeOwnFile() const {
    return writeProjectFile(path_, fileBytes());
}

Message TableEditor::rowsLeftOutQuestion(int index, int row) const {
    const TableLayout& layout = table(index).layout();
    return Message(texts::kRowsLeftOut1)
        .value(row)
        .text(texts::kRowsLeftOut2)
        .text(layout.tabText)
        .text(texts::kRowsLeftOut3)
        .text(table(index).column(layout.keyColumn).header)
        .text(texts::kRowsLeftOut4);
}

void TableEditor::clearCopyFlags() {
    for (Table& table : tables_)
        table.copyFlag = false;
}

void TableEditor::insertRow(int index, int row, Messenger& messenger) {
    // The public row operations run the overridable step and then record it, whether or not the
    // user let the step go ahead.
    doInsertRow(index, row, messenger);
    recordStep();
}

void TableEditor::deleteRow(int index, int row, Messenger& messenger) {
    doDeleteRow(index, row, messenger);
    recordStep();
}

void TableEditor::pasteRow(int index, int row, Messenger& messenger) {
    doPasteRow(index, row, messenger);
    recordStep();
}

void TableEditor::doInsertRow(int index, int row, Messenger& messenger) {
    insertPlainRow(index, row, messenger);
}

void TableEditor::doDeleteRow(int index, int row, Messenger& messenger) {
    deletePlainRow(index, row, messenger);
}

void TableEditor::doPasteRow(int index, int row, Messenger& messenger) {
    pastePlainRow(index, row, messenger);
}

void TableEditor::enterText(int index, int row, int column, const QString& text) {
    table(index).setText(row, column, text);
    cellChanged(index, row, column);
    recordStep();
}

void TableEditor::enterCheck(int index, int row, int column, bool checked) {
    table(index).setChecked(row, column, checked);
    cellChanged(index, row, column);
    recordStep();
}

void TableEditor::cellChanged(int, int, int) {}

Message TableEditor::cellNote(int, int, const QString&) const {
    return {};
}

bool TableEditor::isCellUnused(int, int, int) const {
    return false;
}

Status TableEditor::canAppendRows(const std::vector<RowBlock>& blocks) const {
    for (const RowBlock& block : blocks) {
        const Table& target = table(block.table);
        // With capacity 10 and 7 rows in use, appending starts at row 8 with 3 free rows, so a
        // block of 4 rows is refused.
        const int first = target.rowsInUse() + 1;
        const int free = target.rowCount() - first + 1;
        if (block.rows.size() > free) {
            return Message(texts::kAppendNoRoom1)
                .value(free)
                .text(texts::kAppendNoRoom2)
                .text(target.layout().tabText)
                .text(texts::kAppendNoRoom3)
                .value(block.rows.size());
        }
        // The rows about to be filled must hold no data either, since rows past a gap in the keys
        // can still hold data.
        for (int row = first; row < first + block.rows.size(); ++row) {
            if (target.holdsData(row))
                return Message(texts::kAppendOverData1).value(row).text(texts::kAppendOverData2);
        }
    }
    return {};
}

void TableEditor::appendRows(const std::vector<RowBlock>& blocks) {
    for (const RowBlock& block : blocks) {
        Table& target = table(block.table);
        const bool checksApart = target.layout().kind == TableLayout::Kind::CheckBox;
        // Meant to follow canAppendRows. Each row is cleared before filling, and cells beyond a
        // line's texts stay empty because QStringList::value gives an empty string out of range.
        // Only Y checks a box.
        int row = target.rowsInUse() + 1;
        for (const QStringList& texts : block.rows) {
            target.clearRow(row);
            for (int column = 1; column <= target.columnCount(); ++column) {
                const QString& text = texts.value(column - 1);
                if (checksApart && target.hasFlag(column, kCheckBoxColumn))
                    target.setChecked(row, column, text == Table::kChecked);
                else
                    target.setText(row, column, text);
            }
            ++row;
        }
    }
    recordStep();
}

bool TableEditor::insertPlainRow(int index, int row, Messenger& messenger) {
    Table& target = table(index);
    // insertRow loses only the last row's content, so the user is asked only when that row holds
    // data.
    if (target.holdsData(target.rowCount()) &&
        !messenger.confirmLoss(Message(texts::kInsertLosesLastRow)))
        return false;
    target.insertRow(row);
    return true;
}

bool TableEditor::deletePlainRow(int index, int row, Messenger& messenger) {
    if (!messenger.confirmLoss(rowQuestion(setup_.deleteQuestion, row)))
        return false;
    table(index).deleteRow(row);
    return true;
}

void TableEditor::copyRow(int index, int row) {
    const Table& source = table(index);
    const bool checksApart = source.layout().kind == TableLayout::Kind::CheckBox;
    CopyBuffer& buffer = copyBuffer();
    buffer.texts.clear();
    buffer.checkBoxColumns.clear();
    for (int column = 1; column <= source.columnCount(); ++column) {
        const bool checkBox = checksApart && source.hasFlag(column, kCheckBoxColumn);
        buffer.texts.append(checkBox ? yesNo(source.isChecked(row, column))
                                     : source.text(row, column));
        // Which cells were check boxes is kept, so that paste sets boxes rather than texts for
        // them.
        buffer.checkBoxColumns.push_back(checkBox);
    }
    // Only the source table can take the paste, since pastePlainRow refuses any table without
    // copyFlag.
    clearCopyFlags();
    table(index).copyFlag = true;
}

bool TableEditor::pastePlainRow(int index, int row, Messenger& messenger) {
    Table& target = table(index);
    const CopyBuffer& buffer = copyBuffer();
    if (!target.copyFlag) {
        messenger.error(Message(texts::kCopyRowFirst));
        return false;
    }
    // A buffer copied from a table with another column count is refused.
    if (buffer.texts.size() != target.columnCount()) {
        messenger.error(Message(texts::kCopyValuesWrong));
        return false;
    }
    if (target.isUsed(row) && !messenger.confirmLoss(Message(texts::kRowAlreadyUsed)))
        return false;
    for (int column = 1; column <= target.columnCount(); ++column) {
        const QString& entry = buffer.texts[column - 1];
        if (buffer.checkBoxColumns[static_cast<size_t>(column - 1)])
            target.setChecked(row, column, entry == Table::kChecked);
        else
            target.setText(row, column, entry);
    }
    // A pasted row counts as made anew rather than loaded from the file.
    target.setLoadedRow(row, 0);
    return true;
}

std::vector<TableFailure> TableEditor::allFailures() const {
    // Only the first failure that validate finds is returned.
    std::optional<TableFailure> first = validate();
    return first ? std::vector<TableFailure>{std::move(*first)} : std::vector<TableFailure>{};
}

bool TableEditor::Controllo_dati(Messenger& messenger) const {
    const std::optional<TableFailure> failure = validate();
    if (!failure)
        return true;
    messenger.error(failure->message);
    // The failing cell is kept in failedCell_, written here despite the const method, until accept
    // clears it.
    failedCell_ = failure->cell;
    return false;
}

QString TableEditor::cellsText(int index, int top, int left, int bottom, int right) const {
    const Table& source = table(index);
    QList<QStringList> rows;
    for (int row = top; row <= bottom; ++row) {
        QStringList cells;
        for (int column = left; column <= right; ++column) {
            // Check-box cells copy as Y or N whatever the table kind, so a plain cell holding any
            // text other than Y copies as N.
            cells << (source.hasFlag(column, kCheckBoxColumn) ? yesNo(source.isChecked(row, column))
                                                              : source.text(row, column));
        }
        rows << cells;
    }
    return toTabSeparated(rows);
}

void TableEditor::pasteText(int index, int row, int column, const QString& text,
                            Messenger& messenger) {
    const Table& target = table(index);
    const QList<QStringList> lines = fromTabSeparated(text);
    // Lines below the last row are counted, not pasted. For example, 4 lines pasted from row 9 of
    // 10 fill 2 rows and report 2 left out.
    const int fitting = std::min<int>(static_cast<int>(lines.size()), target.rowCount() - row + 1);
    int refused = 0;
    QString charactersLeftOut;
    for (int line = 0; line < fitting; ++line) {
        const QStringList& values = lines[line];
        for (int offset = 0; offset < values.size(); ++offset) {
            const int at = column + offset;
            // Characters a project file cannot hold are dropped and collected for the report.
            const QString value = xml::storableText(values[offset], &charactersLeftOut);
            // Values past the last column, and values that pasteValue refuses, are counted as
            // refused.
            if (at > target.columnCount() || !pasteValue(index, row + line, at, value))
                ++refused;
        }
    }
    const int leftOut = static_cast<int>(lines.size()) - fitting;
    Message report;
    const auto addLine = [&report](const Message& line) {
        if (!report.isEmpty())
            report.value(QStringLiteral("\n"));
        report.append(line);
    };
    if (leftOut > 0)
        addLine(Message(texts::kPastedLinesLeftOut).value(leftOut));
    if (refused > 0)
        addLine(Message(texts::kPastedValuesRefused).value(refused));
    if (!charactersLeftOut.isEmpty())
        addLine(xml::leftOutCharacters(charactersLeftOut));
    // One undo step covers the whole paste, and it is recorded even when every value was refused.
    recordStep();
    if (!report.isEmpty())
        messenger.warning(report);
}

bool TableEditor::pasteValue(int index, int row, int column, const QString& value) {
    Table& target = table(index);
    // Read-only cells are passed over and do not count as refused.
    if (target.isReadOnly(row, column))
        return true;
    if (target.hasFlag(column, kCheckBoxColumn)) {
        // A check box takes only Y or N; an unchanged state returns early without calling
        // cellChanged.
        if (value != Table::kChecked && value != Table::kUnchecked)
            return false;
        if (target.isChecked(row, column) == (value == Table::kChecked))
            return true;
        target.setChecked(row, column, value == Table::kChecked);
    } else {
        // An unchanged text also skips cellChanged.
        if (value == target.text(row, column))
            return true;
        // A drop-down cell takes only one of its column's choices.
        if (target.hasFlag(column, kDropDownColumn) &&
            !target.column(column).choices.contains(value))
            return false;
        target.setText(row, column, value);
    }
    cellChanged(index, row, column);
    return true;
}

void TableEditor::clearCells(const std::vector<TableCell>& cells) {
    for (const auto& [index, row, column] : cells) {
        Table& target = table(index);
        // Read-only cells keep their content. The whole clear is one undo step.
        if (target.isReadOnly(row, column))
            continue;
        if (target.hasFlag(column, kCheckBoxColumn))
            target.setChecked(row, column, false);
        else
            target.setText(row, column, QString());
        cellChanged(index, row, column);
    }
    recordStep();
}

// The row number goes between the editor's row text and the check text.
Message rowError(int errorRowText, int row, int checkText) {
    return Message(errorRowText).value(row).text(checkText);
}

Message rowQuestion(int textIndex, int row) {
    QString pattern = uiTexts().text(textIndex);
    // A text that contains %d gets the row number in its place, so "Delete row %d?" with row 4
    // becomes "Delete row 4?". Otherwise the number follows the text.
    if (pattern.contains(QLatin1String("%d")))
        return Message().value(pattern.replace(QLatin1String("%d"), QString::number(row)));
    return Message(textIndex).value(row);
}

}  // namespace tessellor
