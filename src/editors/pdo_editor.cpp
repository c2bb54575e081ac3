/*
 * Builds the two tables of the PDO editor, Receive and Transmit, from one set of texts per
 * direction, and passes them to CanOpenEditor together with the PDO file and its row texts.
 * pdoTable reads kPdoTexts by direction, so kReceive (0) and kTransmit (1) must keep the order of
 * that array. Each table checks its COB-ID, Dimension, address and time cells. It then lays out
 * its columns in the numbering of PdoEditor::Column: 1–2, the eight address columns 3–10, then 11.
 * Only the Transmit table adds column 12.
 */
#include "editors/pdo_editor.h"

#include "base/canopen_limits.h"
#include "editors/editor_texts.h"
#include "project/device_limits.h"

namespace tessellor {
namespace {

const CanOpenFile kPdoFile = {&ProjectFiles::pdoCanOpen, project::kPdoCanOpenFile};

// Each direction's captions, hints and check texts, one for each column.
struct PdoTexts {
    int tab, number;
    ColumnTexts columns;
    TextRun checks, addressChecks;
    qint32 maxTimeValue;  // the TimeOut of a received PDO, the Send Time of a sent one
};
// The entries are indexed by direction, so entry 0 must be Receive and entry 1 Transmit; swapping
// them would also swap the time limits.
constexpr PdoTexts kPdoTexts[] = {
    {texts::kPdoReceive,
     texts::kPdoReceiveNumber,
     {texts::kPdoReceiveHeaders, texts::kPdoReceiveHints},
     texts::kPdoReceiveChecks,
     texts::kPdoReceiveAddressChecks,
     device::kMaxTimeOut},
    {texts::kPdoTransmit,
     texts::kPdoTransmitNumber,
     {texts::kPdoTransmitHeaders, texts::kPdoTransmitHints},
     texts::kPdoTransmitChecks,
     texts::kPdoTransmitAddressChecks,
     device::kMaxCycleTime},
};

CanOpenTable pdoTable(int direction) {
    namespace colours = canopen_colours;
    using P = PdoEditor;
    const PdoTexts& texts = kPdoTexts[direction];
    const TextRun checks = texts.checks;
    // The time value check uses the direction's own limit: TimeOut for Receive, Send Time for
    // Transmit. The address cells are checked against the Dimension column.
    CanOpenTable table{
        texts.tab,
        texts.number,
        {},
        {CellCheck::range(P::kCobId, 0, canopen::kMaxCobId, checks.ofColumn(P::kCobId)),
         CellCheck::range(P::kDimension, 1, P::kMaxDimension, checks.ofColumn(P::kDimension)),
         CellCheck::addresses(P::kAddressB1, P::kDimension, texts.addressChecks),
         CellCheck::range(P::kTimeValue, 0, texts.maxTimeValue, checks.ofColumn(P::kTimeValue))}};
    const ColumnTexts& columns = texts.columns;
    // Two columns starting at kCobId cover COB-ID and Dimension (columns 1 and 2). Next come
    // kMaxDimension = 8 address columns starting at column 3, which ends at column 10, so
    // kTimeValue lands on 11.
    appendColumnRun(table.columns, 2, columns.look(P::kCobId, kTextColumn, 65, colours::kObject));
    appendColumnRun(table.columns, P::kMaxDimension,
                    columns.look(P::kAddressB1, kTextColumn, 45, colours::kAddress));
    table.columns.push_back(columns.look(P::kTimeValue, kTextColumn, 65, colours::kTiming));
    // On Change exists only for Transmit and takes column 12, which is why mnemonicColumn gives 13
    // for Transmit and 12 for Receive.
    if (direction == P::kTransmit) {
        table.columns.push_back(
            columns.look(P::kOnChange, kCheckBoxColumn | kCentred, 68, colours::kTiming));
    }
    // Receive has no 68-wide checkbox column, so its mnemonic gets the difference: 105 + 68 = 173,
    // and both tables come out the same total width.
    const int mnemonicWidth = direction == P::kReceive ? 173 : 105;
    table.columns.push_back(
        columns.look(P::mnemonicColumn(direction), kTextColumn, mnemonicWidth, colours::kText));
    return table;
}

}  // namespace

// The tables are built Receive first, so each table's index equals its direction constant.
PdoEditor::PdoEditor()
    : CanOpenEditor({.file = kPdoFile,
                     .errorRow = texts::kPdoErrorRow,
                     .deleteQuestion = texts::kPdoDeleteQuestion,
                     .tables = {pdoTable(kReceive), pdoTable(kTransmit)}}) {}

}  // namespace tessellor
