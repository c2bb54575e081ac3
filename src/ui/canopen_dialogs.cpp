/*
 * Builds the CANopen table dialogs. CanOpenDialog adds a Ctrl+E action that writes a chosen
 * variable's byte positions into the active table, and a question before saving.
 * EdsImportingDialog adds an import button that runs an EDS picker. The concrete dialogs differ in
 * editor model, name, texts and size, and the two importing ones hand their picker the positions
 * used by other files. addOwnButtons must run before retranslate, which uses the action and the
 * button without checks.
 */
#include "ui/canopen_dialogs.h"

#include <QAction>
#include <QPushButton>

#include "editors/editor_texts.h"
#include "editors/eds_import.h"
#include "editors/eds_import_texts.h"
#include "lint/editor_warnings.h"
#include "map/data_map.h"
#include "project/general_parameters.h"
#include "text/text_table.h"
#include "ui/eds_pickers.h"
#include "ui/grid_view.h"
#include "ui/variable_picker_dialog.h"

namespace tessellor::ui {
namespace {

constexpr char kImportButton[] = "Btn_ImportEds";

}  // namespace

void CanOpenDialog::addOwnButtons() {
    variablePositions_ = new QAction(this);
    variablePositions_->setObjectName(QStringLiteral("Act_Variable_Positions"));
    // With the widget-with-children context, Ctrl+E triggers while the focus is in the dialog or
    // one of its tables.
    variablePositions_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    variablePositions_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(variablePositions_);
    for (int index = 0; index < model().tableCount(); ++index)
        grid(index)->addAction(variablePositions_);
    connect(variablePositions_, &QAction::triggered, this,
            &CanOpenDialog::Act_Variable_PositionsClick);
    // Before saving, the model asks through this callback. It gets true at once when no row newly
    // mixes sources, else the user's answer.
    model().askBeforeSaving([this](Messenger& messenger) { return confirmRouting(messenger); });
}

bool CanOpenDialog::confirmRouting(Messenger& messenger) {
    const std::vector<Message> mixed = lint::newMixedSources(model());
    if (mixed.empty())
        return true;
    Message question(texts::kSaveMixedIntro);
    // The question reads: the intro, each warning after its own line break, a blank line, then
    // kSaveRowsAnyway.
    for (const Message& warning : mixed)
        question.value(QStringLiteral("\n")).append(warning);
    // With BoxMessenger, question makes Yes the default answer.
    return messenger.question(question.value(QStringLiteral("\n\n")).text(texts::kSaveRowsAnyway));
}

void CanOpenDialog::retranslate() {
    TableEditorDialog::retranslate();
    variablePositions_->setText(uiTexts().text(texts::kAssignAction));
}

// The variables lie in the array the active table addresses; the row keeps its place.
void CanOpenDialog::Act_Variable_PositionsClick() {
    // The row is read before any change, so refresh can return to it.
    const int index = activeTable();
    const int row = grid(index)->currentRow();
    const std::optional<data_map::Table> table =
        data_map::tableOf(canOpenModel().fileLayout(), index);
    const Result<data_map::DataMap> map = data_map::readDataMap(files());
    // A missing table or an unreadable map both end here: a read error is shown as it is,
    // otherwise the no-variables text.
    if (!table || !map) {
        messenger_.error(map ? Message(texts::kAssignNoVariables) : map.error());
        return;
    }
    // Only variables in the array that the table's source addresses are offered.
    const std::vector<data_map::VariableBytes> variables =
        data_map::variablesIn(*map, data_map::sourceOf(*table).array);
    if (variables.empty()) {
        messenger_.error(Message(texts::kAssignNoVariables));
        return;
    }
    // chooseVariable_, when set, takes the place of the picker dialog. An empty choice means
    // cancel and changes nothing.
    const std::vector<data_map::VariableBytes> chosen =
        chooseVariable_ ? chooseVariable_(variables, this) : pickVariables(variables, this);
    if (chosen.empty())
        return;
    std::vector<CanOpenEditor::VariablePositions> positions;
    for (const data_map::VariableBytes& variable : chosen)
        positions.push_back({variable.name, variable.positions});
    // The first byte comes from the grid's current column, through addressByte for this table.
    const int firstByte = canOpenModel().addressByte(index, grid(index)->currentColumn());
    // If takePositions refuses, its error is shown and the grid is not refreshed.
    if (const Status taken = canOpenModel().takePositions(index, row, firstByte, positions);
        !taken) {
        messenger_.error(taken.error());
        return;
    }
    refresh(index, row);
}

void EdsImportingDialog::addOwnButtons() {
    CanOpenDialog::addOwnButtons();
    // The base buttons come first. The import button keeps the name kImportButton, which
    // retranslate uses to find it.
    connect(addButton(kImportButton), &QPushButton::clicked, this,
            &EdsImportingDialog::Btn_ImportEdsClick);
}

void EdsImportingDialog::retranslate() {
    CanOpenDialog::retranslate();
    auto* button = findChild<QPushButton*>(QString::fromLatin1(kImportButton));
    button->setText(uiTexts().text(texts::kImportButton));
    button->setToolTip(uiTexts().text(texts::kImportButtonHint));
}

// While the program runs, a picker starts from the defaults of the last import and proposes a
// node ID that is neither the converter's own, nor one imported before, nor a kept device's.
void EdsImportingDialog::Btn_ImportEdsClick() {
    const std::unique_ptr<EdsPickerDialog> picker = makePicker();
    // Taken node IDs are those imported in this run plus each device of the network file. An
    // unreadable network file adds none.
    std::set<int> taken = importedNodes_;
    if (const Result<std::vector<KeptDevice>> kept = readNetwork(files().network); kept) {
        for (const KeptDevice& device : *kept)
            taken.insert(device.nodeId);
    }
    // The proposal also avoids the converter's own node ID from the general parameters.
    // remembered_ supplies the last import's defaults.
    picker->propose(proposedNodeId(par_gen::converterNodeId(files().parGen), taken), remembered_);
    // On cancel, remembered_ and importedNodes_ stay as they were.
    if (picker->exec() != QDialog::Accepted)
        return;
    // Only an accepted import updates the defaults and the taken IDs, then all tables are
    // refreshed.
    remembered_ = picker->defaultsShown();
    importedNodes_.insert(picker->nodeId());
    refreshAll();
}

TFSet_PDO_Access::TFSet_PDO_Access(const ProgramSettings& settings, Messenger& messenger,
                                   QWidget* parent)
    : EdsImportingDialog(&makeModel<PdoEditor>,
                         {.name = "TFSet_PDO_Access",
                          .texts = texts::kPdoDialog,
                          .clientSize = QSize(798, 337),
                          .firstTabOnShow = true,
                          .windowColour = QColor(248, 247, 237)},
                         settings, messenger, parent) {}

std::unique_ptr<EdsPickerDialog> TFSet_PDO_Access::makePicker() {
    auto picker = std::make_unique<TFImport_EDS_PDO>(pdos(), messenger_, this);
    // Positions used by files other than the PDO CANopen file are handed to the picker to leave
    // free.
    picker->leaveFree(data_map::positionsInUseBesides(files(), project::kPdoCanOpenFile));
    return picker;
}

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(const ProgramSettings& settings,
                                                 Messenger& messenger, QWidget* parent)
    : EdsImportingDialog(&makeModel<SdoClientEditor>,
                         {.name = "TFSet_SDO_Client_Access",
                          .texts = texts::kSdoClientDialog,
                          .clientSize = QSize(863, 337),
                          .firstTabOnShow = true},
                         settings, messenger, parent) {}

std::unique_ptr<EdsPickerDialog> TFSet_SDO_Client_Access::makePicker() {
    auto picker = std::make_unique<TFImport_EDS_SDO>(requests(), messenger_, this);
    // The same holds for the SDO client: positions in use outside its own CANopen file are left
    // free.
    picker->leaveFree(data_map::positionsInUseBesides(files(), project::kSdoClientCanOpenFile));
    return picker;
}

// The SDO server dialog derives from CanOpenDialog alone, so it has the Ctrl+E action but no
// import button.
TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(const ProgramSettings& settings,
                                                 Messenger& messenger, QWidget* parent)
    : CanOpenDialog(&makeModel<SdoServerEditor>,
                    {.name = "TFSet_SDO_Server_Access",
                     .texts = texts::kSdoServerDialog,
                     .clientSize = QSize(749, 337),
                     .firstTabOnShow = true},
                    settings, messenger, parent) {}

}  // namespace tessellor::ui
