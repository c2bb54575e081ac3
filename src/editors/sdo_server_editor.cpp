#include "editors/sdo_server_editor.h"

namespace tessellor {
namespace {

const CanOpenFile kFile = {&ProjectFiles::sdoServerCanOpen, project::kSdoServerCanOpenFile};

constexpr int kErrorRow = 2850;
constexpr int kDeleteQuestion = 2865;
constexpr int kAddressCount = 4;
constexpr qint32 kMinIndex = 0x2000;
constexpr qint32 kMaxIndex = 0x5FFF;
constexpr qint32 kMaxSubIndex = 0xFF;

namespace colours = canopen_colours;

// Both tables have the same columns and checks; their texts lie at the same distances.
CanOpenTable objectTable(int tab, int firstHeader, int firstHint, int firstText) {
    using S = SdoServerEditor;
    CanOpenTable table{tab,
                       firstHeader,
                       {{firstHeader + 1, firstHint, kTextColumn, 65, colours::kObject},
                        {firstHeader + 2, firstHint + 1, kTextColumn, 61, colours::kObject},
                        {firstHeader + 3, firstHint + 2, kTextColumn, 55, colours::kObject}},
                       {CellCheck::range(S::kIndex, kMinIndex, kMaxIndex, firstText),
                        CellCheck::range(S::kSubIndex, 0, kMaxSubIndex, firstText + 1),
                        CellCheck::byteCount(S::kNByte, firstText + 2),
                        CellCheck::addresses(S::kAddressB1, S::kNByte, firstText + 3)}};
    appendColumnRun(table.columns, kAddressCount,
                    {firstHeader + 4, firstHint + 3, kTextColumn, 80, colours::kAddress});
    table.columns.push_back({firstHeader + 8, firstHint + 7, kTextColumn, 170, colours::kText});
    return table;
}

}  // namespace

SdoServerEditor::SdoServerEditor()
    : CanOpenEditor({kFile,
                     kErrorRow,
                     kDeleteQuestion,
                     {objectTable(2814, 2816, 2834, 2851), objectTable(2815, 2825, 2842, 2858)}}) {}

}  // namespace tessellor
