/*
 * Describes the two grids of the SDO client editor and passes them, with the project file, to
 * CanOpenEditor. One grid holds requests read from other nodes and the other holds requests
 * written to them. Both grids start with the same five request columns and their range checks.
 * Each then appends its own columns, and the order of those appends fixes the column numbers that
 * SdoClientEditor's constants name. The read grid, table 0, also bounds a time-out and needs a
 * poll time of at least 1; the write grid, table 1, adds an On Change check box and allows a poll
 * time of 0.
 */
#include "editors/sdo_client_editor.h"

#include "base/canopen_limits.h"
#include "editors/editor_texts.h"
#include "project/device_limits.h"

namespace tessellor {
namespace {

const CanOpenFile kClientFile = {&ProjectFiles::sdoClientCanOpen, project::kSdoClientCanOpenFile};

constexpr int kRequestAddresses = 4;
constexpr qint32 kLowestRequestIndex = device::kMinRequestIndex;
constexpr qint32 kHighestRequestIndex = device::kMaxRequestIndex;

namespace colours = canopen_colours;

// ID Device, Index, SubIndex, N Byte, Poll Time.
std::vector<ColumnLook> requestColumns(const ColumnTexts& texts) {
    using C = SdoClientEditor;
    return {
        texts.look(C::kDeviceId, kTextColumn, 60, colours::kObject),
        texts.look(C::kIndex, kTextColumn, 55, colours::kObject),
        texts.look(C::kSubIndex, kTextColumn, 60, colours::kObject),
        texts.look(C::kNByte, kTextColumn, 45, colours::kObject),
        texts.look(C::kPollTime, kTextColumn, 60, colours::kTiming),
    };
}

// ID Device, Index, SubIndex and N Byte, then Poll Time from `minPollTime`.
std::vector<CellCheck> requestChecks(TextRun checks, qint32 minPollTime) {
    using C = SdoClientEditor;
    // Each check takes its refusal text from the table's own run of check texts, by column. Only
    // the lower bound of the poll time differs between the two grids.
    return {
        CellCheck::range(C::kDeviceId, canopen::kMinNodeId, canopen::kMaxNodeId,
                         checks.ofColumn(C::kDeviceId)),
        CellCheck::range(C::kIndex, kLowestRequestIndex, kHighestRequestIndex,
                         checks.ofColumn(C::kIndex)),
        CellCheck::range(C::kSubIndex, 0, canopen::kMaxSubIndex, checks.ofColumn(C::kSubIndex)),
        CellCheck::byteCount(C::kNByte, checks.ofColumn(C::kNByte)),
        CellCheck::range(C::kPollTime, minPollTime, device::kMaxCycleTime,
                         checks.ofColumn(C::kPollTime)),
    };
}

CanOpenTable readTable() {
    using C = SdoClientEditor;
    CanOpenTable table{texts::kSdoClientRead, texts::kSdoReadNumber,
                       requestColumns({texts::kSdoReadHeaders, texts::kSdoReadHints}),
                       requestChecks(texts::kSdoReadChecks, 1)};
    // The four address columns become columns 6 to 9, which is what addressColumn(kRead) returns.
    // That is why the time-out pushed next is column 10 (kReadTimeOut) and the mnemonic is column
    // 11 (kMnemonic).
    appendColumnRun(table.columns, kRequestAddresses,
                    {texts::kSdoReadB1, texts::kSdoReadB1Hint, kTextColumn, 70, colours::kAddress});
    table.columns.push_back(
        {texts::kSdoReadTimeOut, texts::kSdoReadTimeOutHint, kTextColumn, 65, colours::kTimeOut});
    table.columns.push_back(
        {texts::kSdoReadMnemonic, texts::kSdoReadMnemonicHint, kTextColumn, 163, colours::kText});
    // The address check is given where the address run starts (6 here) and which column holds N
    // Byte.
    table.checks.push_back(
        CellCheck::addresses(C::addressColumn(C::kRead), C::kNByte, texts::kSdoReadAddressChecks));
    table.checks.push_back(
        CellCheck::range(C::kReadTimeOut, 0, device::kMaxTimeOut, texts::kSdoReadTimeOutRange));
    return table;
}

CanOpenTable writeTable() {
    using C = SdoClientEditor;
    CanOpenTable table{texts::kSdoClientWrite, texts::kSdoWriteNumber,
                       requestColumns({texts::kSdoWriteHeaders, texts::kSdoWriteHints}),
                       requestChecks(texts::kSdoWriteChecks, 0)};
    // On Change takes column 6 (kWriteOnChange), which moves the address run to columns 7 to 10
    // (addressColumn(kWrite)) and leaves the mnemonic at 11. The write grid has no time-out
    // column.
    table.columns.push_back({texts::kSdoWriteOnChange, texts::kSdoWriteOnChangeHint,
                             kCheckBoxColumn, 68, colours::kTiming});
    appendColumnRun(
        table.columns, kRequestAddresses,
        {texts::kSdoWriteB1, texts::kSdoWriteB1Hint, kTextColumn, 70, colours::kAddress});
    table.columns.push_back(
        {texts::kSdoWriteMnemonic, texts::kSdoWriteMnemonicHint, kTextColumn, 160, colours::kText});
    table.checks.push_back(CellCheck::addresses(C::addressColumn(C::kWrite), C::kNByte,
                                                texts::kSdoWriteAddressChecks));
    return table;
}

}  // namespace

// The tables are listed read then write, so their indices match kRead (0) and kWrite (1).
SdoClientEditor::SdoClientEditor()
    : CanOpenEditor({.file = kClientFile,
                     .errorRow = texts::kSdoClientErrorRow,
                     .deleteQuestion = texts::kSdoClientDeleteQuestion,
                     .tables = {readTable(), writeTable()},
                     .objectIndexColumn = SdoClientEditor::kIndex}) {}

}  // namespace tessellor
