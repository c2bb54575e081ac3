/*
 * Reads the project's files into one device report per remote device and lists the devices; for
 * the chosen device it lists the table rows that talk to it and its warnings. Every change goes
 * through edits_ and then finish, which shows any failure and calls reload, so the lists always
 * show the files as read after the attempt. FormShow calls makeControlsOnce before it touches any
 * control, and Set_Lang sets only the window title until the controls exist. Questions beyond yes
 * or no go through prompts_, which boxPrompts fills with input dialogs and a three-button box, and
 * setPrompts can replace them.
 */
#include "ui/network_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>
#include <span>
#include <tuple>

#include "base/canopen_limits.h"
#include "base/identity.h"
#include "editors/editor_texts.h"
#include "map/data_map.h"
#include "map/map_texts.h"
#include "project/network_texts.h"
#include "text/text_indices.h"
#include "ui/title_panel.h"
#include "ui/widget_placement.h"

namespace tessellor::ui {
namespace {

constexpr QSize kNetworkLaidOut(900, 620);

// The rows a removal question names before it counts the rest.
constexpr std::size_t kNamedRows = 12;

// Column order of the device list. kDeviceColumns counts the columns and sizes kDeviceHeaders, so
// a new column goes before it and needs a header text at the same position.
enum DeviceColumn {
    kDeviceNode,
    kDeviceName,
    kDeviceVendor,
    kDeviceProduct,
    kDeviceRevision,
    kDeviceFileName,
    kDeviceColumns
};
constexpr int kDeviceHeaders[kDeviceColumns] = {
    texts::kNetColumnNode,    texts::kNetColumnName,     texts::kNetColumnVendor,
    texts::kNetColumnProduct, texts::kNetColumnRevision, texts::kNetColumnDeviceFile};

// Column order of the row list; kRowHeaders must name the columns in this same order.
enum RowColumn { kRowFile, kRowTable, kRowNumber, kRowIdentifier, kRowPeer, kRowColumns };
constexpr int kRowHeaders[kRowColumns] = {texts::kNetColumnFile, texts::kNetColumnTable,
                                          texts::kNetColumnRow, texts::kNetColumnIdentifier,
                                          texts::kNetColumnPeer};

// Renders a text index that has no values appended, in the current UI language.
QString rendered(int text) {
    return Message(text).render();
}

// Each item is top level, so no root decoration is drawn; the current row is marked across all
// columns, and the last column fills the remaining width.
QTreeWidget* makeList(QWidget* parent, const char* name, int columns) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setColumnCount(columns);
    list->setAllColumnsShowFocus(true);
    list->header()->setStretchLastSection(true);
    return list;
}

// Rendered at call time, so Set_Lang calls this again to follow a language change.
void setHeaders(QTreeWidget* list, std::span<const int> headers) {
    QStringList captions;
    for (const int header : headers)
        captions << rendered(header);
    list->setHeaderLabels(captions);
}

// Every column but the last as wide as its caption and entries; the last takes the rest.
void fitListColumns(QTreeWidget* list) {
    // Stops at columnCount() - 1 because the last column is stretched by the header set up in
    // makeList.
    for (int column = 0; column < list->columnCount() - 1; ++column)
        list->resizeColumnToContents(column);
}

QPushButton* makeButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

// prompts_ gets the real dialogs here and tests swap them through setPrompts. The lambdas capture
// this, so a copy of them must not outlive the window. Before makeControls has run, Set_Lang sets
// only the window title.
TFNetwork::TFNetwork(Messenger& messenger, QWidget* parent)
    : LazyDialog(parent), messenger_(messenger), prompts_(boxPrompts()) {
    setObjectName(QStringLiteral("TFNetwork"));
    growableWindow(*this, kNetworkLaidOut);
    Set_Lang();
}

TFNetwork::~TFNetwork() = default;

// The stretch factors 2, 2 and 1 give each of the two lists twice the warnings list's share of
// spare height.
void TFNetwork::makeControls() {
    const TitledLayout titled = titledLayout(*this);
    title_ = titled.title;
    QVBoxLayout* layout = titled.window;
    QVBoxLayout* body = titled.body;
    L_Converter = new QLabel(this);
    L_Converter->setObjectName(QStringLiteral("L_Converter"));
    L_Converter->setFont(boldFont(font()));
    body->addWidget(L_Converter);
    L_Note = new QLabel(this);
    L_Note->setObjectName(QStringLiteral("L_Note"));
    L_Note->setWordWrap(true);
    body->addWidget(L_Note);

    L_Devices = new QLabel(this);
    L_Devices->setObjectName(QStringLiteral("L_Devices"));
    LV_Devices = makeList(this, "LV_Devices", kDeviceColumns);
    L_Devices->setBuddy(LV_Devices);
    // The device list's Enter, F2 and Delete keys are taken in eventFilter.
    LV_Devices->installEventFilter(this);
    // Moving the current device refills the rows and warnings; showDevices blocks this signal
    // while it rebuilds and then calls showChosenDevice once itself.
    connect(LV_Devices, &QTreeWidget::currentItemChanged, this, [this] { showChosenDevice(); });
    connect(LV_Devices, &QTreeWidget::itemDoubleClicked, this, [this] { Btn_RenameClick(); });
    body->addWidget(L_Devices);
    body->addWidget(LV_Devices, 2);

    L_Rows = new QLabel(this);
    L_Rows->setObjectName(QStringLiteral("L_Rows"));
    LV_Rows = makeList(this, "LV_Rows", kRowColumns);
    L_Rows->setBuddy(LV_Rows);
    body->addWidget(L_Rows);
    body->addWidget(LV_Rows, 2);

    L_Warnings = new QLabel(this);
    L_Warnings->setObjectName(QStringLiteral("L_Warnings"));
    LB_Warnings = new QListWidget(this);
    LB_Warnings->setObjectName(QStringLiteral("LB_Warnings"));
    // A warning runs onto further lines rather than past the list's edge.
    LB_Warnings->setWordWrap(true);
    LB_Warnings->setResizeMode(QListView::Adjust);
    LB_Warnings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    L_Warnings->setBuddy(LB_Warnings);
    body->addWidget(L_Warnings);
    body->addWidget(LB_Warnings, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 0);
    Btn_Add = makeButton(this, "Btn_Add");
    Btn_Rename = makeButton(this, "Btn_Rename");
    Btn_Node_Id = makeButton(this, "Btn_Node_Id");
    Btn_Remove = makeButton(this, "Btn_Remove");
    Btn_Close = makeButton(this, "Btn_Close");
    connect(Btn_Add, &QPushButton::clicked, this, &TFNetwork::Btn_AddClick);
    connect(Btn_Rename, &QPushButton::clicked, this, &TFNetwork::Btn_RenameClick);
    connect(Btn_Node_Id, &QPushButton::clicked, this, &TFNetwork::Btn_Node_IdClick);
    connect(Btn_Remove, &QPushButton::clicked, this, &TFNetwork::Btn_RemoveClick);
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* button : {Btn_Add, Btn_Rename, Btn_Node_Id, Btn_Remove})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(Btn_Close);
    // Enter on a list other than the devices' closes the window, as Escape does.
    Btn_Close->setDefault(true);
    layout->addLayout(buttons);
    // Runs Set_Lang again now that the controls exist, so every caption and header is filled; the
    // device list is still empty here, so nothing is chosen yet.
    Set_Lang();
}

// The controls must exist before reload writes to them, and files_ must be set before reload reads
// it. The empty node makes reload choose the first device.
void TFNetwork::FormShow(const ProjectFiles& files) {
    makeControlsOnce();
    files_ = files;
    reload(std::nullopt);
    LV_Devices->setFocus();
}

void TFNetwork::Set_Lang() {
    setWindowTitle(rendered(texts::kNetTitle));
    if (!controlsMade())
        return;
    title_->setDescription(rendered(texts::kNetTitle));
    L_Converter->setText(converter_.render());
    L_Devices->setText(rendered(texts::kNetDevices));
    L_Rows->setText(rendered(texts::kNetRows));
    L_Warnings->setText(rendered(texts::kNetWarnings));
    setHeaders(LV_Devices, kDeviceHeaders);
    setHeaders(LV_Rows, kRowHeaders);
    // Each action button with its caption and tool tip text indices.
    for (const auto& [button, caption, hint] :
         {std::tuple{Btn_Add, texts::kNetAdd, texts::kNetAddHint},
          std::tuple{Btn_Rename, texts::kNetRename, texts::kNetRenameHint},
          std::tuple{Btn_Node_Id, texts::kNetNodeId, texts::kNetNodeIdHint},
          std::tuple{Btn_Remove, texts::kNetRemove, texts::kNetRemoveHint}}) {
        button->setText(rendered(caption));
        button->setToolTip(rendered(hint));
    }
    Btn_Close->setText(rendered(texts::kMapClose));
    // Rebuilding re-renders the unreadable-vendor text and the note in the new language; the node
    // ID taken before the rebuild keeps the same device chosen.
    showDevices(currentNode());
}

// problem_, reports_ and revisions_ are emptied first, so a failed read shows an empty list with
// its reason instead of the previous devices.
void TFNetwork::reload(std::optional<int> node) {
    converter_ = converterSummary(files_.parGen);
    problem_ = Message();
    reports_.clear();
    revisions_.clear();
    // The changes are made on the files as listed, read now too; a network file that cannot be
    // read is said by the list.
    (void)edits_.open(files_);
    // On failure reports_ stays empty and problem_ holds kNetCannotList followed by the error.
    Result<std::vector<lint::DeviceReport>> reports = lint::networkReport(files_);
    if (reports)
        reports_ = std::move(*reports);
    else
        problem_ = Message(texts::kNetCannotList).append(reports.error());
    // revisions_ is filled in step with reports_, so index `at` of one belongs to index `at` of
    // the other, as showDevices relies on.
    for (const lint::DeviceReport& report : reports_)
        revisions_.push_back(deviceRevision(report.device.kept));
    L_Converter->setText(converter_.render());
    showDevices(node);
}

void TFNetwork::showDevices(std::optional<int> node) {
    // Without the blocker, clear and setCurrentItem would each call showChosenDevice.
    const QSignalBlocker quiet(LV_Devices);
    LV_Devices->clear();
    QTreeWidgetItem* chosen = nullptr;
    for (std::size_t at = 0; at < reports_.size(); ++at) {
        const data_map::NetworkDevice& device = reports_[at].device;
        auto* item = new QTreeWidgetItem(LV_Devices);
        item->setText(kDeviceNode, QString::number(device.kept.nodeId));
        item->setText(kDeviceName, device.kept.name);
        // A device whose device file could not be read has no device: the vendor column says so
        // and the product column stays empty.
        if (device.device) {
            item->setText(kDeviceVendor, device.device->vendorName);
            item->setText(kDeviceProduct, device.device->productName);
        } else {
            item->setText(kDeviceVendor, rendered(texts::kNetUnreadable));
        }
        item->setText(kDeviceRevision, revisions_[at]);
        item->setText(kDeviceFileName, device.kept.fileName);
        // The first item is taken, then replaced by any item whose node matches. For nodes 3, 5
        // and 7 with node 5 asked, item 5 is chosen; with node 9 or none, item 3 stays. If two
        // devices share a node, the later one wins.
        if (!chosen || device.kept.nodeId == node)
            chosen = item;
    }
    // A read failure is shown first; otherwise an empty network gets its text; otherwise the note
    // is empty and hidden.
    const Message note = !problem_.isEmpty() ? problem_
                         : reports_.empty()  ? Message(texts::kNetNoDevice)
                                             : Message();
    L_Note->setText(note.render());
    L_Note->setVisible(!note.isEmpty());
    fitListColumns(LV_Devices);
    // chosen is null for an empty list; showChosenDevice then clears the details and disables the
    // buttons that need a device.
    LV_Devices->setCurrentItem(chosen);
    showChosenDevice();
}

// Empty when nothing is chosen, including before the controls are made.
std::optional<int> TFNetwork::currentNode() const {
    const lint::DeviceReport* report = chosenReport();
    return report ? std::optional(report->device.kept.nodeId) : std::nullopt;
}

// LV_Devices is null before makeControls. A top-level index equals the report index because
// showDevices adds one item per report in order; a null current item gives -1, which the bounds
// check turns into nullptr.
const lint::DeviceReport* TFNetwork::chosenReport() const {
    if (!LV_Devices)
        return nullptr;
    const int at = LV_Devices->indexOfTopLevelItem(LV_Devices->currentItem());
    return at >= 0 && at < static_cast<int>(reports_.size()) ? &reports_[static_cast<size_t>(at)]
                                                             : nullptr;
}

// Rename, Node ID and Remove need a chosen device; Add does not. Without a report, the empty
// vectors below leave both detail lists empty.
void TFNetwork::showChosenDevice() {
    LV_Rows->clear();
    LB_Warnings->clear();
    const lint::DeviceReport* report = chosenReport();
    for (QPushButton* button : {Btn_Rename, Btn_Node_Id, Btn_Remove})
        button->setEnabled(report != nullptr);
    for (const lint::DeviceRow& row : report ? report->rows : std::vector<lint::DeviceRow>()) {
        // The file and section names come from the table's source; the row number is shown as the
        // report holds it.
        const data_map::TableSource& source = data_map::sourceOf(row.table);
        auto* item = new QTreeWidgetItem(LV_Rows);
        item->setText(kRowFile, QString::fromLatin1(source.fileName()));
        item->setText(kRowTable, QString::fromLatin1(source.sectionName()));
        item->setText(kRowNumber, QString::number(row.row));
        item->setText(kRowIdentifier, row.identifier);
        item->setText(kRowPeer, row.peer);
    }
    fitListColumns(LV_Rows);
    // Each warning is shown as "file: message".
    for (const lint::Finding& finding : report ? report->findings : lint::Findings())
        LB_Warnings->addItem(finding.file + QStringLiteral(": ") + finding.message.render());
}

// Only key presses on the device list are taken. Returning true keeps Enter from the default Close
// button, so it renames instead. Other keys and objects go on to LazyDialog.
bool TFNetwork::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LV_Devices && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_F2:
                Btn_RenameClick();
                return true;
            case Qt::Key_Delete:
                Btn_RemoveClick();
                return true;
            default:
                break;
        }
    }
    return LazyDialog::eventFilter(watched, event);
}

void TFNetwork::Btn_AddClick() {
    // The chosen node is noted before the signal, so reload can choose the same device again
    // afterwards.
    const std::optional<int> node = currentNode();
    Q_EMIT importRequested();
    reload(node);
}

void TFNetwork::Btn_RenameClick() {
    const lint::DeviceReport* report = chosenReport();
    if (!report)
        return;
    // Copied because finish calls reload, which clears reports_ and leaves report dangling.
    const KeptDevice kept = report->device.kept;
    const std::optional<QString> name = prompts_.name(
        Message(texts::kNetNamePrompt).append(deviceLabel(kept)).text(texts::kNetPromptEnd),
        kept.name);
    // A name left empty is no name: the device keeps its own.
    if (!name || name->trimmed().isEmpty() || name->trimmed() == kept.name)
        return;
    // A rename keeps the node ID, so the renamed device stays chosen.
    finish(edits_.rename(kept.nodeId, name->trimmed()), kept.nodeId);
}

// The input dialog limits the answer to kMinNodeId through kMaxNodeId. planNodeChange refuses a
// move before anything is asked, and its rows give the count in the question. Moving node 5 to 12
// with three rows asks about 12 and names 3.
void TFNetwork::Btn_Node_IdClick() {
    const lint::DeviceReport* report = chosenReport();
    if (!report)
        return;
    const KeptDevice kept = report->device.kept;
    const Message label = deviceLabel(kept);
    const std::optional<int> node = prompts_.nodeId(
        Message(texts::kNetNodePrompt).append(label).text(texts::kNetPromptEnd), kept.nodeId);
    if (!node || *node == kept.nodeId)
        return;
    // A refused plan is shown and nothing changes.
    const Result<NodeChange> change = edits_.planNodeChange(kept.nodeId, *node);
    if (!change) {
        messenger_.error(change.error());
        return;
    }
    const Message question = Message(texts::kNetNodeQuestion)
                                 .append(label)
                                 .text(texts::kNetNodeQuestionTo)
                                 .value(*node)
                                 .text(texts::kNetQuestionEnd)
                                 .value(QStringLiteral("\n"))
                                 .text(texts::kNetRowsFollow)
                                 .value(static_cast<qint64>(change->rows.size()));
    if (!messenger_.question(question))
        return;
    const Status done = edits_.changeNode(kept.nodeId, *node);
    // After a successful move the device is chosen at its new node ID; after a failure it stays at
    // the old one.
    finish(done, done ? *node : kept.nodeId);
}

// With no rows talking to the device, a plain confirmation is asked. Otherwise the three-way box
// lets the rows go, stay, or cancels the removal.
void TFNetwork::Btn_RemoveClick() {
    const lint::DeviceReport* report = chosenReport();
    if (!report)
        return;
    const KeptDevice kept = report->device.kept;
    // kept is a copy for the same reason as in the rename.
    const Result<std::vector<DeviceTableRow>> rows = edits_.rowsOf(kept.nodeId);
    if (!rows) {
        messenger_.error(rows.error());
        return;
    }
    Message question =
        Message(texts::kNetRemoveQuestion).append(deviceLabel(kept)).text(texts::kNetRemoveFrom);
    bool withRows = false;
    if (rows->empty()) {
        if (!messenger_.confirmLoss(question))
            return;
    } else {
        question.value(QStringLiteral("\n\n")).text(texts::kNetRemoveRowsIntro);
        // Names at most kNamedRows rows.
        for (std::size_t at = 0; at < rows->size() && at < kNamedRows; ++at)
            question.value(QStringLiteral("\n")).append((*rows)[at].label());
        // With 15 rows, 12 are named and the text says 3 more.
        if (rows->size() > kNamedRows) {
            question.value(QStringLiteral("\n"))
                .text(texts::kRoutesMore)
                .value(static_cast<qint64>(rows->size() - kNamedRows))
                .text(texts::kRoutesMoreEnd);
        }
        question.value(QStringLiteral("\n\n")).text(texts::kNetRemoveRowsToo);
        const RowsAnswer answer = prompts_.removeRows(question);
        if (answer == RowsAnswer::Cancel)
            return;
        withRows = answer == RowsAnswer::RemoveRows;
    }
    // The removed node is gone, so reload chooses the first remaining device.
    finish(edits_.remove(kept.nodeId, withRows), std::nullopt);
}

// The error is shown before the lists are rebuilt; reload runs on failure too, so the window shows
// the files as they now are.
void TFNetwork::finish(const Status& done, std::optional<int> node) {
    if (!done)
        messenger_.error(done.error());
    reload(node);
}

// Each prompt builds its own dialog on every call, parented to this window and deleted when the
// call returns.
TFNetwork::Prompts TFNetwork::boxPrompts() {
    // Shared setup: title, prompt text, and OK and Cancel captions in the UI language.
    const auto inputDialog = [this](const Message& prompt) {
        auto dialog = std::make_unique<QInputDialog>(this);
        dialog->setWindowTitle(rendered(texts::kNetTitle));
        dialog->setLabelText(prompt.render());
        dialog->setOkButtonText(rendered(texts::kAssignOk));
        dialog->setCancelButtonText(rendered(texts::kAssignCancel));
        return dialog;
    };
    Prompts prompts;
    prompts.name = [inputDialog](const Message& prompt,
                                 const QString& name) -> std::optional<QString> {
        const auto dialog = inputDialog(prompt);
        dialog->setTextValue(name);
        // Cancel or closing the box gives no name.
        if (dialog->exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog->textValue();
    };
    prompts.nodeId = [inputDialog](const Message& prompt, int node) -> std::optional<int> {
        const auto dialog = inputDialog(prompt);
        dialog->setInputMode(QInputDialog::IntInput);
        // The value cannot be set outside the CANopen node ID range; Cancel gives no node.
        dialog->setIntRange(canopen::kMinNodeId, canopen::kMaxNodeId);
        dialog->setIntValue(node);
        if (dialog->exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog->intValue();
    };
    // Cancel is the default and Escape's answer: a hasty Enter removes nothing.
    prompts.removeRows = [this](const Message& question) {
        // The box takes the program's main title rather than this window's.
        QMessageBox box(QMessageBox::Question, QString::fromLatin1(identity::kMainWindowTitle),
                        question.render(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                        this);
        box.button(QMessageBox::Yes)->setText(rendered(texts::kAnswerYes));
        box.button(QMessageBox::No)->setText(rendered(texts::kAnswerNo));
        box.button(QMessageBox::Cancel)->setText(rendered(texts::kAssignCancel));
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
            case QMessageBox::Yes:
                return RowsAnswer::RemoveRows;
            case QMessageBox::No:
                return RowsAnswer::KeepRows;
            // Any other result, including closing the box, counts as Cancel.
            default:
                return RowsAnswer::Cancel;
        }
    };
    return prompts;
}

}  // namespace tessellor::ui
