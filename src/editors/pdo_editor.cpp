#include "editors/pdo_editor.h"

#include "base/canopen_limits.h"
#include "project/device_limits.h"

namespace tessellor {
namespace {

const CanOpenFile kFile = {&ProjectFiles::pdoCanOpen, project::kPdoCanOpenFile};

constexpr int kErrorRow = 2668;
constexpr int kDeleteQuestion = 2691;

// Each direction's captions, hints and check texts follow each other in column order.
struct DirectionTexts {
    int tab, number, firstHeader, firstHint, firstCheck;
    qint32 maxTimeValue;  // the TimeOut of a received PDO, the Send Time of a sent one
};
constexpr DirectionTexts kTexts[] = {
    {2614, 2616, 2617, 2643, 2669, device::kMaxTimeOut},
    {2615, 2629, 2630, 2655, 2680, device::kMaxCycleTime},
};

CanOpenTable pdoTable(int direction) {
    namespace colours = canopen_colours;
    using P = PdoEditor;
    const DirectionTexts& texts = kTexts[direction];
    const int header = texts.firstHeader;
    const int hint = texts.firstHint;
    CanOpenTable table{
        texts.tab,
        texts.number,
        {},
        {CellCheck::range(P::kCobId, 0, canopen::kMaxCobId, texts.firstCheck),
         CellCheck::range(P::kDimension, 1, P::kMaxDimension, texts.firstCheck + 1),
         CellCheck::addresses(P::kAddressB1, P::kDimension, texts.firstCheck + 2),
         CellCheck::range(P::kTimeValue, 0, texts.maxTimeValue, texts.firstCheck + 10)}};
    appendColumnRun(table.columns, 2, {header, hint, kTextColumn, 65, colours::kObject});
    appendColumnRun(table.columns, P::kMaxDimension,
                    {header + 2, hint + 2, kTextColumn, 45, colours::kAddress});
    table.columns.push_back({header + 10, hint + 10, kTextColumn, 65, colours::kTiming});
    if (direction == P::kReceive) {
        table.columns.push_back({header + 11, hint + 11, kTextColumn, 173, colours::kText});
    } else {
        table.columns.push_back(
            {header + 11, hint + 11, kCheckBoxColumn | kCentred, 68, colours::kTiming});
        table.columns.push_back({header + 12, hint + 12, kTextColumn, 105, colours::kText});
    }
    return table;
}

}  // namespace

PdoEditor::PdoEditor()
    : CanOpenEditor({.file = kFile,
                     .errorRow = kErrorRow,
                     .deleteQuestion = kDeleteQuestion,
                     .tables = {pdoTable(kReceive), pdoTable(kTransmit)}}) {}

}  // namespace tessellor
