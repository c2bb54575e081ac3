#include "editors/sdo_client_editor.h"

#include "base/canopen_limits.h"
#include "project/device_limits.h"

namespace tessellor {
namespace {

const CanOpenFile kFile = {&ProjectFiles::sdoClientCanOpen, project::kSdoClientCanOpenFile};

constexpr int kErrorRow = 2760;
constexpr int kDeleteQuestion = 2779;
constexpr int kAddressCount = 4;
constexpr qint32 kMinIndex = 0x1000;
constexpr qint32 kMaxIndex = 0xFFFF;

namespace colours = canopen_colours;

// ID Device, Index, SubIndex, N Byte, Poll Time.
std::vector<ColumnLook> requestColumns(int firstHeader, int firstHint) {
    return {
        {firstHeader, firstHint, kTextColumn, 60, colours::kObject},
        {firstHeader + 1, firstHint + 1, kTextColumn, 55, colours::kObject},
        {firstHeader + 2, firstHint + 2, kTextColumn, 60, colours::kObject},
        {firstHeader + 3, firstHint + 3, kTextColumn, 45, colours::kObject},
        {firstHeader + 4, firstHint + 4, kTextColumn, 60, colours::kTiming},
    };
}

// ID Device, Index, SubIndex and N Byte, then Poll Time from `minPollTime`.
std::vector<CellCheck> requestChecks(int firstText, qint32 minPollTime) {
    using C = SdoClientEditor;
    return {
        CellCheck::range(C::kDeviceId, canopen::kMinNodeId, canopen::kMaxNodeId, firstText),
        CellCheck::range(C::kIndex, kMinIndex, kMaxIndex, firstText + 1),
        CellCheck::range(C::kSubIndex, 0, canopen::kMaxSubIndex, firstText + 2),
        CellCheck::byteCount(C::kNByte, firstText + 3),
        CellCheck::range(C::kPollTime, minPollTime, device::kMaxCycleTime, firstText + 4),
    };
}

CanOpenTable readTable() {
    using C = SdoClientEditor;
    CanOpenTable table{2714, 2716, requestColumns(2717, 2739), requestChecks(2761, 1)};
    appendColumnRun(table.columns, kAddressCount, {2722, 2744, kTextColumn, 70, colours::kAddress});
    table.columns.push_back({2780, 2781, kTextColumn, 65, colours::kTimeOut});
    table.columns.push_back({2726, 2748, kTextColumn, 163, colours::kText});
    table.checks.push_back(CellCheck::addresses(C::addressColumn(C::kRead), C::kNByte, 2766));
    table.checks.push_back(CellCheck::range(C::kReadTimeOut, 0, device::kMaxTimeOut, 2782));
    return table;
}

CanOpenTable writeTable() {
    using C = SdoClientEditor;
    CanOpenTable table{2715, 2727, requestColumns(2728, 2749), requestChecks(2770, 0)};
    table.columns.push_back({2733, 2754, kCheckBoxColumn, 68, colours::kTiming});
    appendColumnRun(table.columns, kAddressCount, {2734, 2755, kTextColumn, 70, colours::kAddress});
    table.columns.push_back({2738, 2759, kTextColumn, 160, colours::kText});
    table.checks.push_back(CellCheck::addresses(C::addressColumn(C::kWrite), C::kNByte, 2775));
    return table;
}

}  // namespace

SdoClientEditor::SdoClientEditor()
    : CanOpenEditor({.file = kFile,
                     .errorRow = kErrorRow,
                     .deleteQuestion = kDeleteQuestion,
                     .tables = {readTable(), writeTable()},
                     .objectIndexColumn = SdoClientEditor::kIndex}) {}

}  // namespace tessellor
