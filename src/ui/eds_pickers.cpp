/*
 * Implements the two CANopen pickers on top of EdsPickerDialog. One fills the tree with the
 * device's objects for SDO client rows; the other fills it with the device's PDOs for the PDO
 * tables. Each item keeps a key under kKeyRole: for objects, the index and sub-index packed into
 * one int; for PDOs, the item's position in pdos_. The ticked items are turned back into device
 * data through that key. plannedVariables and importTicked build the same string keys, so names
 * the user gives in the variable list reach the imported variables. importTicked gathers node ID,
 * prefix, kept device, defaults and ticked items into one request for the editor.
 */
#include "ui/eds_pickers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTreeWidget>

#include "base/hex_text.h"
#include "editors/editor_texts.h"
#include "editors/eds_import.h"
#include "editors/eds_import_texts.h"
#include "project/device_limits.h"
#include "text/text_table.h"

namespace tessellor::ui {
namespace {

// The type's name when the code is a known data type, otherwise the code itself as four hex digits
// after 0x.
QString typeName(quint16 code) {
    const eds::DataType* type = eds::dataType(code);
    return type ? QString::fromLatin1(type->name) : hexText(code, 4, u"0x");
}

// Fills the columns in the order the SDO picker sets them: index, sub-index, name, type, access. A
// lone variable shows its index and no sub-index, while a member of an object leaves the index to
// its parent row and shows only its sub-index. Access stays empty when the variable has none.
QStringList variableColumns(const eds::EdsVariable& variable, bool withIndex) {
    return {withIndex ? hexText(variable.index, 4, u"0x") : QString(),
            withIndex ? QString() : hexText(variable.subIndex, 2, u"0x"), variable.name,
            typeName(variable.dataType),
            variable.access ? eds::accessName(*variable.access) : QString()};
}

// An object's index and sub-index in one key.
int variableKey(const eds::EdsVariable& variable) {
    // The index goes above the low 8 bits and the sub-index into them, e.g. index 0x6040 with
    // sub-index 0x01 gives 0x604001; tickedObjects splits it back with >> 8 and the quint8 cast.
    return (int{variable.index} << 8) | variable.subIndex;
}

// The key in the list of variables of of piece `piece` of the PDO at `at`.
QString pieceKey(int at, size_t piece) {
    // E.g. piece 3 of the PDO at position 2 gives "2:3"; plannedVariables and importTicked must
    // build the same key so shownVariableName finds a name the user gave.
    return QString::number(at) + u':' + QString::number(piece);
}

}  // namespace

// The combo's items go in Read then Write, so index 0 means Read, which tickedObjects relies on;
// poll time starts at 1 and time-out at 0.
TFImport_EDS_SDO::TFImport_EDS_SDO(SdoClientEditor& editor, Messenger& messenger, QWidget* parent)
    : EdsPickerDialog("TFImport_EDS_SDO", messenger, parent), editor_(editor) {
    setColumns({texts::kPickerIndex, texts::kPickerSubIndex, texts::kPickerName, texts::kPickerType,
                texts::kPickerAccess});
    readWrite_ = new QComboBox(this);
    readWrite_->setObjectName(QStringLiteral("CB_ReadWrite"));
    readWrite_->addItems(
        {uiTexts().text(texts::kSdoClientRead), uiTexts().text(texts::kSdoClientWrite)});
    auto* readWriteLabel = new QLabel(uiTexts().text(texts::kPickerReadWriteTo), this);
    readWriteLabel->setBuddy(readWrite_);
    defaults()->addRow(readWriteLabel, readWrite_);
    pollTime_ = addDefault("E_PollTime", texts::kSdoReadPollTime, 1, device::kMaxCycleTime,
                           device::kImportedPollTime);
    timeOut_ = addDefault("E_TimeOut", texts::kSdoReadTimeOut, 0, device::kMaxTimeOut, 0);
}

void TFImport_EDS_SDO::fillTree() {
    tree()->clear();
    for (const eds::EdsObject& object : device()->objects) {
        // A VAR object with exactly one variable becomes a single top-level row; any other object
        // becomes a parent row with its index and name, with one child row per variable.
        const bool single = object.objectType == eds::kObjectVar && object.variables.size() == 1;
        if (single) {
            auto* item = new QTreeWidgetItem(tree(), variableColumns(object.variables[0], true));
            item->setData(0, kKeyRole, variableKey(object.variables[0]));
            // The value sdoRefusal gives is passed as the refusal text, so only variables it does
            // not refuse can be ticked.
            setTickable(item, sdoRefusal(object.variables[0]));
            continue;
        }
        auto* parent =
            new QTreeWidgetItem(tree(), {hexText(object.index, 4, u"0x"), {}, object.name});
        for (const eds::EdsVariable& variable : object.variables) {
            auto* item = new QTreeWidgetItem(parent, variableColumns(variable, false));
            item->setData(0, kKeyRole, variableKey(variable));
            setTickable(item, sdoRefusal(variable));
        }
    }
    fitColumns();
    // Shows the device's own problems with nothing added, since reading objects for SDO brings no
    // further ones.
    showProblems({});
}

std::vector<SdoImport::Item> TFImport_EDS_SDO::tickedObjects() const {
    // The combo's choice is passed to sdoTable together with each variable's access, which picks
    // the table the row goes to.
    const int readWriteTable =
        readWrite_->currentIndex() == 0 ? SdoClientEditor::kRead : SdoClientEditor::kWrite;
    std::vector<SdoImport::Item> items;
    for (const QTreeWidgetItem* item : tickedItems()) {
        const int key = item->data(0, kKeyRole).toInt();
        // Rebuilds index and sub-index from the item's key and looks the variable up again in the
        // device the tree was filled from.
        const eds::EdsVariable& variable =
            *device()->variable(static_cast<quint16>(key >> 8), static_cast<quint8>(key));
        items.push_back({variable, sdoTable(*variable.access, readWriteTable)});
    }
    return items;
}

std::vector<EdsPickerDialog::PlannedVariable> TFImport_EDS_SDO::plannedVariables() const {
    std::vector<PlannedVariable> planned;
    for (const SdoImport::Item& item : tickedObjects()) {
        // Keyed by variableKey as a decimal string, the same key importTicked hands to
        // shownVariableName.
        planned.push_back(
            {QString::number(variableKey(item.variable)), item.table, sdoVariable(item.variable)});
    }
    return planned;
}

QSet<QString> TFImport_EDS_SDO::variableNamesTaken() const {
    return tessellor::variableNamesTaken(editor_);
}

Status TFImport_EDS_SDO::importTicked() {
    SdoImport import;
    import.nodeId = nodeId();
    import.prefix = prefix();
    import.device = keptDevice();
    import.pollTime = pollTime_->value();
    import.timeOut = timeOut_->value();
    import.items = tickedObjects();
    // Variables are made only while that option is on; each takes the name the list shows, whether
    // proposed or typed by the user.
    if (createsVariables()) {
        for (const SdoImport::Item& item : import.items) {
            import.variables.push_back(sdoVariable(item.variable));
            import.variables.back().name =
                shownVariableName(QString::number(variableKey(item.variable)));
        }
    }
    import.elsewhere = elsewhere_;
    return importSdoRequests(editor_, import);
}

TFImport_EDS_PDO::TFImport_EDS_PDO(PdoEditor& editor, Messenger& messenger, QWidget* parent)
    : EdsPickerDialog("TFImport_EDS_PDO", messenger, parent), editor_(editor) {
    setColumns({texts::kPickerPdo, texts::kPdoReceiveCobId, texts::kPickerBytes,
                texts::kPickerMapped, texts::kPickerNotImported});
    timeOut_ = addDefault("E_TimeOut", texts::kPdoReceiveTimeOut, 0, device::kMaxTimeOut, 0);
    sendTime_ = addDefault("E_SendTime", texts::kPdoTransmitSendTime, 0, device::kMaxCycleTime,
                           device::kImportedSendTime);
}

void TFImport_EDS_PDO::fillTree() {
    tree()->clear();
    // The PDOs depend on the node ID, hence the tree is filled again when it changes. A failure
    // clears pdos_ so no stale position stays keyed, shows the error, and leaves the tree empty.
    const Result<eds::DevicePdos> read = eds::devicePdos(*device(), nodeId());
    if (!read) {
        pdos_.clear();
        showProblems({read.error()});
        return;
    }
    pdos_ = read->pdos;
    // Group 0 holds what the device transmits and group 1 what it receives; each PDO goes under
    // one by deviceTransmits.
    QTreeWidgetItem* groups[] = {
        new QTreeWidgetItem(tree(), {uiTexts().text(texts::kPickerDeviceTransmits)}),
        new QTreeWidgetItem(tree(), {uiTexts().text(texts::kPickerDeviceReceives)}),
    };
    for (size_t at = 0; at < pdos_.size(); ++at) {
        const eds::EdsPdo& pdo = pdos_[at];
        const int refusal = eds::refusalText(pdo.refusal());
        // Caption such as "TPDO1"; the COB-ID column stays empty without a COB-ID entry, and the
        // last column shows the refusal text when there is one.
        auto* item = new QTreeWidgetItem(
            groups[pdo.deviceTransmits ? 0 : 1],
            {(pdo.deviceTransmits ? QStringLiteral("TPDO") : QStringLiteral("RPDO")) +
                 QString::number(pdo.number),
             pdo.cobIdEntry ? hexText(pdo.cobId(), 3, u"0x") : QString(),
             QString::number(pdo.bytes()), pdo.mappedNames(),
             refusal >= 0 ? uiTexts().text(refusal) : QString()});
        // The key is the PDO's position in pdos_, which tickedPdos indexes, so pdos_ must stay as
        // read until the next fill.
        item->setData(0, kKeyRole, static_cast<int>(at));
        setTickable(item, refusal);
    }
    for (QTreeWidgetItem* group : groups)
        group->setFirstColumnSpanned(true);
    tree()->expandAll();
    fitColumns();
    showProblems(read->problems);
}

std::vector<std::pair<int, const eds::EdsPdo*>> TFImport_EDS_PDO::tickedPdos() const {
    std::vector<std::pair<int, const eds::EdsPdo*>> ticked;
    for (const QTreeWidgetItem* item : tickedItems()) {
        const int at = item->data(0, kKeyRole).toInt();
        // The pointers point into pdos_ and hold only until fillTree replaces it.
        ticked.emplace_back(at, &pdos_[static_cast<size_t>(at)]);
    }
    return ticked;
}

std::vector<EdsPickerDialog::PlannedVariable> TFImport_EDS_PDO::plannedVariables() const {
    std::vector<PlannedVariable> planned;
    for (const auto& [at, pdo] : tickedPdos()) {
        // Each piece the PDO maps becomes one planned variable keyed by pieceKey, going to the
        // table pdoTable picks for that PDO.
        const std::vector<FramePiece> pieces = pdoVariables(*pdo, *device());
        for (size_t piece = 0; piece < pieces.size(); ++piece)
            planned.push_back({pieceKey(at, piece), pdoTable(*pdo), pieces[piece].variable});
    }
    return planned;
}

QSet<QString> TFImport_EDS_PDO::variableNamesTaken() const {
    return tessellor::variableNamesTaken(editor_);
}

Status TFImport_EDS_PDO::importTicked() {
    PdoImport import;
    import.prefix = prefix();
    import.device = keptDevice();
    import.timeOut = timeOut_->value();
    import.sendTime = sendTime_->value();
    // Every ticked PDO is imported; a list of its variables is added per PDO only when variables
    // are made, renamed from the list by the same piece keys.
    for (const auto& [at, pdo] : tickedPdos()) {
        import.pdos.push_back(*pdo);
        if (!createsVariables())
            continue;
        import.variables.push_back(pdoVariables(*pdo, *device()));
        for (size_t piece = 0; piece < import.variables.back().size(); ++piece) {
            import.variables.back()[piece].variable.name = shownVariableName(pieceKey(at, piece));
        }
    }
    import.elsewhere = elsewhere_;
    return importPdos(editor_, import);
}

}  // namespace tessellor::ui
