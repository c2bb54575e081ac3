#include "editors/table_editor.h"

#include <QFile>

#include "app/safe_write.h"
#include "app/xml_file.h"
#include "editors/copy_buffer.h"
#include "editors/editor_texts.h"
#include "editors/row_file.h"
#include "text/text_indices.h"

namespace tessellor {
namespace {

const QString kUnchecked = QStringLiteral("N");

// The element at `path` ("Outer/Inner") below `parent`, created where missing.
pugi::xml_node sectionAt(pugi::xml_node parent, const char* path) {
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
}

void TableEditor::show(const ProjectFiles& files, Messenger& messenger) {
    path_ = filePath(files);
    resetTables();
    unreadable_ = QFile::exists(path_) && !load(messenger);
    if (unreadable_)
        resetTables();
    afterLoad(files, messenger);
    clearCopyFlags();
}

void TableEditor::resetTables() {
    for (Table& table : tables_)
        table.clear();
}

void TableEditor::afterLoad(const ProjectFiles&, Messenger&) {}

bool TableEditor::load(Messenger& messenger) {
    std::vector<const char*> sections;
    for (const Table& table : tables_)
        sections.push_back(table.layout().section);
    Message error;
    const std::optional<RowFile> file = RowFile::load(path_, sections, error);
    if (!file) {
        messenger.error(error);
        return false;
    }
    for (size_t index = 0; index < tables_.size(); ++index) {
        const Table& table = tables_[index];
        if (file->rows(index).size() > static_cast<size_t>(table.rowCount())) {
            messenger.error(
                unreadableFileMessage(path_, Message(texts::kSectionTooLong1)
                                                 .value(QString::fromUtf8(sections[index]))
                                                 .text(texts::kSectionTooLong2)
                                                 .value(table.rowCount())));
            return false;
        }
    }
    for (size_t index = 0; index < tables_.size(); ++index) {
        Table& table = tables_[index];
        const bool checksApart = table.layout().kind == TableLayout::Kind::CheckBox;
        int row = 1;
        for (pugi::xml_node element : file->rows(index)) {
            for (int column = 1; column <= table.columnCount(); ++column) {
                if (table.hasFlag(column, kNotLoaded))
                    continue;
                const QString value = RowFile::value(element, table.column(column).attribute);
                if (checksApart && table.hasFlag(column, kCheckBoxColumn))
                    table.setChecked(row, column, value != kUnchecked);
                else
                    table.setText(row, column, value);
            }
            ++row;
        }
    }
    return true;
}

QByteArray TableEditor::fileBytes() const {
    xml::ProjectFileWriter writer(setup_.rootName);
    for (const Table& table : tables_) {
        const pugi::xml_node section = sectionAt(writer.root(), table.layout().section);
        const bool checksApart = table.layout().kind == TableLayout::Kind::CheckBox;
        for (int row = 1; row <= table.rowsInUse(); ++row) {
            const pugi::xml_node element = xml::ProjectFileWriter::addRow(section, {});
            for (int column = 1; column <= table.columnCount(); ++column) {
                const QString value =
                    checksApart && table.hasFlag(column, kCheckBoxColumn)
                        ? QString::fromLatin1(table.isChecked(row, column) ? "Y" : "N")
                        : table.text(row, column);
                xml::ProjectFileWriter::setAttribute(element, table.column(column).attribute,
                                                     value);
            }
        }
    }
    return writer.bytes();
}

bool TableEditor::accept(Messenger& messenger) {
    if (!Controllo_dati(messenger))
        return false;
    for (int index = 0; index < tableCount(); ++index) {
        const int row = table(index).firstRowLeftOut();
        if (row > 0 && !messenger.question(rowsLeftOutQuestion(index, row)))
            return false;
    }
    if (unreadable_ && !messenger.question(Message(texts::kReplaceUnreadable)))
        return false;
    if (const QString reason = writeFileAtomically(path_, fileBytes()); !reason.isEmpty()) {
        messenger.error(cannotWriteMessage(path_, reason));
        return false;
    }
    unreadable_ = false;
    return true;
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
    insertPlainRow(index, row, messenger);
}

void TableEditor::deleteRow(int index, int row, Messenger& messenger) {
    deletePlainRow(index, row, messenger);
}

void TableEditor::pasteRow(int index, int row, Messenger& messenger) {
    pastePlainRow(index, row, messenger);
}

void TableEditor::cellChanged(int, int, int) {}

bool TableEditor::insertPlainRow(int index, int row, Messenger& messenger) {
    Table& target = table(index);
    if (target.holdsData(target.rowCount()) &&
        !messenger.question(Message(texts::kInsertLosesLastRow)))
        return false;
    target.insertRow(row);
    return true;
}

bool TableEditor::deletePlainRow(int index, int row, Messenger& messenger) {
    if (!messenger.question(rowQuestion(setup_.deleteQuestion, row)))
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
        buffer.texts.append(checkBox
                                ? QString::fromLatin1(source.isChecked(row, column) ? "Y" : "N")
                                : source.text(row, column));
        buffer.checkBoxColumns.push_back(checkBox);
    }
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
    if (buffer.texts.size() != target.columnCount()) {
        messenger.error(Message(texts::kCopyValuesWrong));
        return false;
    }
    if (target.isUsed(row) && !messenger.question(Message(texts::kRowAlreadyUsed)))
        return false;
    for (int column = 1; column <= target.columnCount(); ++column) {
        const QString& entry = buffer.texts[column - 1];
        if (buffer.checkBoxColumns[static_cast<size_t>(column - 1)])
            target.setChecked(row, column, entry == QLatin1String("Y"));
        else
            target.setText(row, column, entry);
    }
    return true;
}

Message rowError(int errorRowText, int row, int checkText) {
    return Message(errorRowText).value(row).text(checkText);
}

Message rowQuestion(int textIndex, int row) {
    QString pattern = uiTexts().text(textIndex);
    if (pattern.contains(QLatin1String("%d")))
        return Message().value(pattern.replace(QLatin1String("%d"), QString::number(row)));
    return Message(textIndex).value(row);
}

}  // namespace tessellor
