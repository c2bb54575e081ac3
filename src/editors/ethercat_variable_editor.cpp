/*
 * Defines the model of the EtherCAT variable editor: two check-box tables, one per direction.
 * Their Position, start bit and Group columns are recomputed from each row's Enable, Type and
 * Length cells and from the group lists. After a load the editor keeps each enabled variable's
 * array positions as they were stored. On save it compares those with the current ones and, when
 * bytes moved, can write the files followRoutes returns together with its own. Validation checks
 * the Length of enabled rows and, for Slave To Master, their initial value.
 */
#include "editors/ethercat_variable_editor.h"

#include <QFileInfo>
#include <algorithm>

#include "base/integer_text.h"
#include "base/text_trim.h"
#include "editors/editor_texts.h"
#include "editors/route_follow.h"
#include "project/device_limits.h"
#include "project/initial_value.h"
#include "project/project_layouts.h"
#include "project/variable_types.h"

namespace tessellor {
namespace {

// A type text that names no known type gives kUnknownType.
project::TypeCode typeCode(const QString& type) {
    const project::VariableType* known = project::typeNamed(type);
    return known ? known->code : project::kUnknownType;
}

// Bytes a variable other than a Bool takes in the process data; a type text that names no
// type takes its Length.
qint64 variableSize(const QString& type, const QString& length) {
    // A Length that is not a number counts as 0 bytes.
    const qint64 bytes = readInt32Or(length, 0);
    const project::VariableType* known = project::typeNamed(type);
    return known ? project::processDataBytes(*known, bytes) : bytes;
}

// One direction's texts: headers[0] is the row-number column and hints start at column 1. A -1
// marks a column the direction lacks; Master To Slave has no InitValue.
struct VariableTexts {
    int tab;
    int headers[10];  // columns 0..9; -1 where the direction has no such column
    int hints[9];     // columns 1..9
};
constexpr VariableTexts kVariableTexts[] = {
    {texts::kVariablesSlaveToMaster,
     {texts::kVariablesStmNumber, texts::kVariablesStmEnable, texts::kVariablesStmType,
      texts::kVariablesStmLength, texts::kVariablesStmName, texts::kVariablesStmInitValue,
      texts::kVariablesStmPosition, texts::kVariablesStmStartBit, texts::kVariablesStmGroup,
      texts::kVariablesStmMnemonic},
     {texts::kVariablesStmEnableHint, texts::kVariablesStmTypeHint, texts::kVariablesStmLengthHint,
      texts::kVariablesStmNameHint, texts::kVariablesStmInitValueHint,
      texts::kVariablesStmPositionHint, texts::kVariablesStmStartBitHint,
      texts::kVariablesStmGroupHint, texts::kVariablesStmMnemonicHint}},
    {texts::kVariablesMasterToSlave,
     {texts::kVariablesMtsNumber, texts::kVariablesMtsEnable, texts::kVariablesMtsType,
      texts::kVariablesMtsLength, texts::kVariablesMtsName, -1, texts::kVariablesMtsPosition,
      texts::kVariablesMtsStartBit, texts::kVariablesMtsGroup, texts::kVariablesMtsMnemonic},
     {texts::kVariablesMtsEnableHint, texts::kVariablesMtsTypeHint, texts::kVariablesMtsLengthHint,
      texts::kVariablesMtsNameHint, -1, texts::kVariablesMtsPositionHint,
      texts::kVariablesMtsStartBitHint, texts::kVariablesMtsGroupHint,
      texts::kVariablesMtsMnemonicHint}},
};

// Builds one direction's layout from kColumns and kVariableTexts.
TableLayout variableTable(int direction) {
    const VariableTexts& texts = kVariableTexts[direction];
    // The look of every column either direction may have, in file order; a direction without
    // the column has no header text for it.
    struct Column {
        unsigned flags;
        int width;
        unsigned colour;
    };
    constexpr Column kColumns[] = {
        {kCheckBoxColumn | kCentred, 50, 0xFFD8B0},     // Enable
        {kDropDownColumn, 120, 0xE0FAFE},               // Type
        {kTextColumn, 100, 0xE0FAFE},                   // Length
        {kTextColumn, 280, 0xE0FAFE},                   // Name
        {kTextColumn, 100, 0xA8FFA8},                   // InitValue
        {kComputedColumn, 100, 0xFCD6F4},               // Position
        {kComputedColumn, 100, 0xFCD6F4},               // BitStart
        {kComputedColumn | kNotLoaded, 100, 0xFFFFA8},  // Group
        {kTextColumn, 100, 0xFFFFFF},                   // Mnemonic
    };
    const project::SectionLayout& section = project::kEtherCatSlaveFile.sections[direction];
    TableLayout layout;
    layout.kind = TableLayout::Kind::CheckBox;
    layout.capacity = section.capacity;
    layout.section = section.path;
    layout.tabText = texts.tab;
    layout.numberHeader = texts.headers[0];
    layout.keyColumn = EtherCatVariableEditor::kType;
    layout.freshRowChecked = true;
    for (size_t index = 0; index < std::size(kColumns); ++index) {
        if (texts.headers[index + 1] < 0)
            continue;
        const Column& column = kColumns[index];
        // The attribute index is the count of columns already added, not the kColumns index. A
        // skipped column therefore uses no attribute, and in Master To Slave every column after
        // Name sits one place to the left. That is why the editor reaches those columns through
        // per-direction helpers such as positionColumn.
        layout.columns.push_back({.attribute = section.attributes[layout.columns.size()],
                                  .header = texts.headers[index + 1],
                                  .hint = texts.hints[index],
                                  .flags = column.flags,
                                  .width = column.width,
                                  .colour = column.colour});
    }
    // kType - 1 is the same index in both directions because Type comes before the only column
    // that can be skipped.
    layout.columns[EtherCatVariableEditor::kType - 1].choices = EtherCatVariableEditor::VarType();
    return layout;
}

}  // namespace

// Built once on the first call, listing the names of project::variableTypes in their order; later
// calls return the same list.
const QStringList& EtherCatVariableEditor::VarType() {
    static const QStringList names = [] {
        QStringList list;
        for (const project::VariableType& type : project::variableTypes())
            list.append(QLatin1String(type.name));
        return list;
    }();
    return names;
}

EtherCatVariableEditor::EtherCatVariableEditor()
    : TableEditor({.file = &project::kEtherCatSlaveFile,
                   .deleteQuestion = texts::kVariablesDeleteQuestion,
                   .tables = {variableTable(0), variableTable(1)}}) {}

QString EtherCatVariableEditor::filePath(const ProjectFiles& files) const {
    return files.etherCatSlave;
}

// VarSetLength would overwrite Length with the type's default. Saving the text first and restoring
// it afterwards applies only the type's read-only rule to the loaded row.
void EtherCatVariableEditor::afterLoad(const ProjectFiles& files, std::vector<Message>& failures) {
    // A loaded row gets the rule of its type, but keeps the Length stored with it.
    for (int direction = 0; direction < tableCount(); ++direction) {
        Table& variables = table(direction);
        for (int row = 1; row <= variables.rowCount(); ++row) {
            const QString length = variables.text(row, kLength);
            VarSetLength(direction, variables.text(row, kType), row);
            variables.setText(row, kLength, length);
        }
    }
    // The snapshot must come before refreshLayout. At this point the Position and start bit cells
    // still hold what the file stored, so byteMovesSinceLoad can later see any difference the
    // recomputation makes.
    for (int direction = 0; direction < tableCount(); ++direction)
        loadedLayout_[static_cast<size_t>(direction)] = placedVariables(direction);
    // A group file that cannot be read does not stop the load: the groups become empty and the
    // reason joins the failures.
    const Result<GroupLists> groups = readGroupLists(files.etherCatSlaveGroup);
    groups_ = groups ? *groups : GroupLists{};
    if (!groups)
        failures.push_back(groups.error());
    for (int direction = 0; direction < tableCount(); ++direction)
        refreshLayout(direction);
}

// Lists the enabled rows in use whose Position cell holds a number of 0 or more. Each entry gets
// its loaded row, its name, the positions from Position onward and, for a Bool, its start bit;
// every other type keeps bit -1.
std::vector<PlacedVariable> EtherCatVariableEditor::placedVariables(int direction) const {
    const Table& variables = table(direction);
    std::vector<PlacedVariable> placed;
    for (int row = 1; row <= variables.rowsInUse(); ++row) {
        const qint32 position = readInt32Or(variables.text(row, positionColumn(direction)), -1);
        if (!variables.isChecked(row, kEnable) || position < 0)
            continue;
        const project::VariableType* type = project::typeNamed(variables.text(row, kType));
        const qint64 bytes =
            project::arrayPositions(type, readInt32Or(variables.text(row, kLength), 0));
        PlacedVariable variable{variables.loadedRow(row), variables.text(row, kName), {}, -1};
        // For example, a Position of 10 with 4 array positions gives positions 10, 11, 12 and 13.
        // Positions at or past device::kArraySize are dropped.
        for (qint64 byte = position; byte < position + bytes && byte < device::kArraySize; ++byte)
            variable.positions.push_back(static_cast<int>(byte));
        if (type && type->code == project::kBool)
            variable.bit = readInt32Or(variables.text(row, startBitColumn(direction)), 0);
        placed.push_back(std::move(variable));
    }
    return placed;
}

std::array<ByteMoves, 2> EtherCatVariableEditor::byteMovesSinceLoad() const {
    return {byteMoves(loadedLayout_[0], placedVariables(kSlaveToMaster)),
            byteMoves(loadedLayout_[1], placedVariables(kMasterToSlave))};
}

// Variables are matched by the row they were loaded from, so moving rows alone changes nothing.
// Returns the name of the first loaded variable that is now gone, disabled or unplaced, or whose
// positions or bit differ. Rows added since the load are not looked at.
std::optional<QString> EtherCatVariableEditor::movedSinceLoad() const {
    for (int direction = 0; direction < tableCount(); ++direction) {
        const std::vector<PlacedVariable> now = placedVariables(direction);
        for (const PlacedVariable& loaded : loadedLayout_[static_cast<size_t>(direction)]) {
            const auto same = std::find_if(now.begin(), now.end(), [&](const PlacedVariable& v) {
                return v.loadedRow == loaded.loadedRow;
            });
            if (same == now.end() || same->positions != loaded.positions || same->bit != loaded.bit)
                return loaded.name;
        }
    }
    return std::nullopt;
}

bool EtherCatVariableEditor::save(Messenger& messenger) {
    const std::array<ByteMoves, 2> moves = byteMovesSinceLoad();
    // followRoutes is only called when some byte moved in either direction.
    const FollowedRoutes routes =
        moves[0].empty() && moves[1].empty() ? FollowedRoutes{} : followRoutes(files(), moves);
    Status written;
    // If rows would move and the user agrees, the followed files and this editor's file are
    // written together into this file's folder.
    if (routes.rowsMoved() > 0 && messenger.question(followQuestion(routes))) {
        NamedFiles together = routes.files;
        const QFileInfo own(filePath(files()));
        together.append({own.fileName(), fileBytes()});
        written = writeFilesTogether(own.absolutePath(), together);
    } else {
        // If the user declines the follow question, only the editor's own file is written. If
        // nothing moves but something is lost, the user is asked instead, and a "no" cancels the
        // save with false.
        if (routes.rowsMoved() == 0 && routes.anyLost() &&
            !messenger.question(followQuestion(routes)))
            return false;
        written = writeOwnFile();
    }
    if (!written)
        messenger.error(written.error());
    return written.ok();
}

void EtherCatVariableEditor::refreshLayout(int direction) {
    Show_Group(direction);
    Calc_Position_Bit(direction);
}

// For a type text that names no type, nothing changes: Length keeps both its text and its
// read-only state.
void EtherCatVariableEditor::VarSetLength(int direction, const QString& selection, int row) {
    const project::VariableType* type = project::typeNamed(selection);
    if (!type)
        return;
    Table& variables = table(direction);
    variables.setText(row, kLength, QString::number(type->defaultLength));
    variables.setReadOnly(row, kLength, !type->lengthEditable());
}

// Lays out enabled rows in use one after another from byte 0. Consecutive Bools share a byte,
// eight bits each. Any other variable starts at bit 0 of the next whole byte and advances by
// variableSize. Disabled rows get 0 and 0 and leave the packing alone, so Bools on either side of
// a disabled row can share a byte.
void EtherCatVariableEditor::Calc_Position_Bit(int direction) {
    Table& variables = table(direction);
    const int positionAt = positionColumn(direction);
    const int bitAt = startBitColumn(direction);
    qint64 nextByte = 0;
    int nextBit = 0;
    bool boolByteOpen = false;
    const auto place = [&](int row, qint64 position, int bit) {
        variables.setText(row, positionAt, QString::number(position));
        variables.setText(row, bitAt, QString::number(bit));
    };
    const int rows = variables.rowsInUse();
    for (int row = 1; row <= rows; ++row) {
        const QString& type = variables.text(row, kType);
        if (!variables.isChecked(row, kEnable)) {
            place(row, 0, 0);
        } else if (typeCode(type) == project::kBool) {
            boolByteOpen = true;
            place(row, nextByte, nextBit);
            if (++nextBit == 8) {
                nextBit = 0;
                ++nextByte;
            }
        } else {
            // For example, rows Bool, Bool, then a 4-byte variable: the Bools take byte 0 at bits
            // 0 and 1, the variable starts at byte 1, and the next row starts at byte 5. After
            // exactly eight Bools, nextBit is already 0, so no byte is skipped.
            if (boolByteOpen && nextBit > 0)
                ++nextByte;
            boolByteOpen = false;
            nextBit = 0;
            place(row, nextByte, 0);
            nextByte += variableSize(type, variables.text(row, kLength));
        }
    }
}

// Each group takes the next Num_Var enabled rows, starting where the previous group stopped.
// Disabled rows passed over along the way, and every row after the last group, get an empty Group
// cell. For example, with groups A(2) and B(1) over rows enabled, disabled, enabled, enabled, the
// rows show A, empty, A, B.
void EtherCatVariableEditor::Show_Group(int direction) {
    Table& variables = table(direction);
    const int groupAt = groupColumn(direction);
    int row = 1;
    for (const TGroup& group : groups_[static_cast<size_t>(direction)]) {
        int taken = 0;
        // This walks all rows, not just those in use. A count of 0 or less takes no row.
        while (taken < group.Num_Var && row <= variables.rowCount()) {
            if (variables.isChecked(row, kEnable)) {
                variables.setText(row, groupAt, group.Name);
                ++taken;
            } else {
                variables.setText(row, groupAt, QString());
            }
            ++row;
        }
    }
    for (; row <= variables.rowCount(); ++row)
        variables.setText(row, groupAt, QString());
}

// The row swaps with its neighbour only when that neighbour lies within 1..rowCount. The layout is
// still refreshed and a step recorded either way. Returns the row where the moved row now is, or
// the same row when nothing moved.
int EtherCatVariableEditor::MoveRow_ASG(int direction, int row, bool moveUp) {
    Table& variables = table(direction);
    const int neighbour = moveUp ? row - 1 : row + 1;
    const bool movable = neighbour >= 1 && neighbour <= variables.rowCount();
    if (movable)
        variables.swapRows(row, neighbour);
    refreshLayout(direction);
    recordStep();
    return movable ? neighbour : row;
}

// True when every character, after upper-casing, is 0-9 or A-F; an empty text gives true.
bool CheckArraySting(const QString& InitValue) {
    for (const QChar character : InitValue.toUpper()) {
        const bool digit = character >= u'0' && character <= u'9';
        const bool letter = character >= u'A' && character <= u'F';
        if (!digit && !letter)
            return false;
    }
    return true;
}

// Stops at the first failure found: Slave To Master first, then by row.
std::optional<TableFailure> EtherCatVariableEditor::validate() const {
    std::vector<TableFailure> first = failures(false);
    return first.empty() ? std::nullopt : std::optional<TableFailure>(std::move(first.front()));
}

std::vector<TableFailure> EtherCatVariableEditor::allFailures() const {
    return failures(true);
}

std::vector<TableFailure> EtherCatVariableEditor::failures(bool all) const {
    std::vector<TableFailure> found;
    for (int direction = 0; direction < tableCount(); ++direction) {
        const Table& variables = table(direction);
        const int rows = variables.rowsInUse();
        for (int row = 1; row <= rows; ++row) {
            // Disabled rows and rows whose type text names no type are never checked.
            if (!variables.isChecked(row, kEnable))
                continue;
            const project::VariableType* type = project::typeNamed(variables.text(row, kType));
            if (!type)
                continue;
            const std::optional<RowFailure> failure = direction == kSlaveToMaster
                                                          ? sendingRowFailure(row, *type)
                                                          : receivingRowFailure(row, *type);
            if (!failure)
                continue;
            // The message starts with the row's number, and the failure points at the cell named
            // by the row check.
            found.push_back({Message(texts::kVariablesErrorRow).value(row).append(failure->message),
                             {direction, row, failure->column}});
            if (!all)
                return found;
        }
    }
    return found;
}

std::optional<EtherCatVariableEditor::RowFailure> EtherCatVariableEditor::receivingRowFailure(
    int row, const project::VariableType& type) const {
    // For Master To Slave, only the Length of a type with an editable length is checked.
    if (type.lengthEditable() && !lengthValid(kMasterToSlave, row))
        return RowFailure{kLength, Message(texts::kVariablesLengthRange)};
    return std::nullopt;
}

std::optional<EtherCatVariableEditor::RowFailure> EtherCatVariableEditor::sendingRowFailure(
    int row, const project::VariableType& type) const {
    const Table& variables = table(kSlaveToMaster);
    const int initAt = initValueColumn(kSlaveToMaster);
    const QString& init = variables.text(row, initAt);
    const qint32 length = readInt32Or(variables.text(row, kLength), -1);
    const auto initFails = [initAt](Message message) {
        return RowFailure{initAt, std::move(message)};
    };
    // An Array's initial value is optional. When given, it must be an even number of hex digits,
    // at most two per byte of Length, and the checks run in that order. For example, Length 3
    // allows up to 6 digits, so "ABCDEF01" is refused as too long.
    if (type.code == project::kArray) {
        if (!lengthValid(kSlaveToMaster, row))
            return RowFailure{kLength, Message(texts::kVariablesArrayLengthRange)};
        if (init.isEmpty())
            return std::nullopt;
        if (init.size() % 2 != 0)
            return initFails(Message(texts::kVariablesArrayInitOdd));
        if (init.size() / 2 > length)
            return initFails(Message(texts::kVariablesArrayInitTooLong));
        if (!CheckArraySting(init))
            return initFails(Message(texts::kVariablesArrayInitNotHex));
        return std::nullopt;
    }
    // A String's Length must be valid and its initial value no longer than Length characters.
    // Unlike an Array, it then also goes through initialValueFault below.
    if (type.code == project::kString) {
        if (!lengthValid(kSlaveToMaster, row))
            return RowFailure{kLength, Message(texts::kVariablesStringLengthRange)};
        if (!init.isEmpty() && init.size() > length)
            return initFails(Message(texts::kVariablesStringInitTooLong));
    }
    switch (project::initialValueFault(type, init)) {
        case project::InitialValueFault::None:
            return std::nullopt;
        case project::InitialValueFault::NotABit:
            return initFails(Message(texts::kInitValueNotABit));
        case project::InitialValueFault::OutOfRange: {
            const project::IntegerRange range = *project::integerRange(type);
            // The last value is the number of hex digits the range's bytes take; a 2-byte range,
            // for example, reports 4.
            return initFails(Message(texts::kInitValueRange1)
                                 .value(range.lowest)
                                 .text(texts::kInitValueRange2)
                                 .value(range.highest)
                                 .text(texts::kInitValueRange3)
                                 .value(2 * range.bytes)
                                 .text(texts::kInitValueRange4));
        }
        case project::InitialValueFault::NotAFloat:
            return initFails(Message(texts::kInitValueNotAFloat));
        case project::InitialValueFault::WideCharacter:
            return initFails(Message(texts::kInitValueWideCharacter));
    }
    return std::nullopt;
}

bool EtherCatVariableEditor::lengthValid(int direction, int row) const {
    // A Length that is not a number reads as -1 and so fails.
    const qint32 length = readInt32Or(table(direction).text(row, kLength), -1);
    return length >= 1 && length <= kMaxLength;
}

void EtherCatVariableEditor::doInsertRow(int index, int row, Messenger& messenger) {
    if (insertPlainRow(index, row, messenger))
        Show_Group(index);
}

void EtherCatVariableEditor::doDeleteRow(int index, int row, Messenger& messenger) {
    deletePlainRow(index, row, messenger);
    refreshLayout(index);
}

void EtherCatVariableEditor::doPasteRow(int index, int row, Messenger& messenger) {
    if (!pastePlainRow(index, row, messenger))
        return;
    // A pasted row's Length is replaced by its type's default, unlike a loaded row, which keeps
    // its own.
    VarSetLength(index, table(index).text(row, kType), row);
    refreshLayout(index);
}

// A new Type resets Length to that type's default. Enable changes both grouping and positions,
// while Type and Length change positions only.
void EtherCatVariableEditor::cellChanged(int index, int row, int column) {
    if (column == kType)
        VarSetLength(index, table(index).text(row, kType), row);
    if (column == kEnable)
        Show_Group(index);
    if (column == kEnable || column == kType || column == kLength)
        Calc_Position_Bit(index);
}

}  // namespace tessellor
