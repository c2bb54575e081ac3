#include "editors/pdo_editor.h"

#include "base/canopen_limits.h"
#include "editors/editor_texts.h"
#include "project/device_limits.h"

namespace tessellor {
namespace {

const CanOpenFile kFile = {&ProjectFiles::pdoCanOpen, project::kPdoCanOpenFile};

// Each direction's captions, hints and check texts follow each other in column order.
struct DirectionTexts {
    int tab, number;
    TextRun headers, hints, checks;
    qint32 maxTimeValue;  // the TimeOut of a received PDO, the Send Time of a sent one
};
constexpr DirectionTexts kTexts[] = {
    {texts::kPdoReceive, texts::kPdoReceiveNumber, texts::kPdoReceiveHeaders,
     texts::kPdoReceiveHints, texts::kPdoReceiveChecks, device::kMaxTimeOut},
    {texts::kPdoTransmit, texts::kPdoTransmitNumber, texts::kPdoTransmitHeaders,
     texts::kPdoTransmitHints, texts::kPdoTransmitChecks, device::kMaxCycleTime},
};

CanOpenTable pdoTable(int direction) {
    namespace colours = canopen_colours;
    using P = PdoEditor;
    const DirectionTexts& texts = kTexts[direction];
    const TextRun header = texts.headers;
    const TextRun hint = texts.hints;
    CanOpenTable table{texts.tab,
                       texts.number,
                       {},
                       {CellCheck::range(P::kCobId, 0, canopen::kMaxCobId, texts.checks[0]),
                        CellCheck::range(P::kDimension, 1, P::kMaxDimension, texts.checks[1]),
                        CellCheck::addresses(P::kAddressB1, P::kDimension, texts.checks[2]),
                        CellCheck::range(P::kTimeValue, 0, texts.maxTimeValue, texts.checks[10])}};
    appendColumnRun(table.columns, 2, {header[0], hint[0], kTextColumn, 65, colours::kObject});
    appendColumnRun(table.columns, P::kMaxDimension,
                    {header[2], hint[2], kTextColumn, 45, colours::kAddress});
    table.columns.push_back({header[10], hint[10], kTextColumn, 65, colours::kTiming});
    if (direction == P::kReceive) {
        table.columns.push_back({header[11], hint[11], kTextColumn, 173, colours::kText});
    } else {
        table.columns.push_back(
            {header[11], hint[11], kCheckBoxColumn | kCentred, 68, colours::kTiming});
        table.columns.push_back({header[12], hint[12], kTextColumn, 105, colours::kText});
    }
    return table;
}

}  // namespace

PdoEditor::PdoEditor()
    : CanOpenEditor({.file = kFile,
                     .errorRow = texts::kPdoErrorRow,
                     .deleteQuestion = texts::kPdoDeleteQuestion,
                     .tables = {pdoTable(kReceive), pdoTable(kTransmit)}}) {}

}  // namespace tessellor
