/*
 * Lets the user open an EDS file, tick objects in a tree and review the variables an import would
 * create. openFile reads the parsed device and its raw bytes, proposes a prefix, fills and filters
 * the tree and lists the planned variables. A change of node ID refills the tree and keeps ticks
 * by their key. OK is enabled only while something is ticked, and accept hands the ticks to
 * importTicked, staying open if that fails. Default values are extra spin boxes added by
 * addDefault, read and restored by object name.
 */
#include "ui/eds_picker_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "base/canopen_limits.h"
#include "base/file_read.h"
#include "editors/editor_texts.h"
#include "editors/eds_import_texts.h"
#include "text/file_messages.h"
#include "text/text_table.h"

namespace tessellor::ui {
namespace {

QString text(int index) {
    return uiTexts().text(index);
}

// The label gets the buddy's parent, so it sits in the same window, and its mnemonic moves the
// focus to the buddy.
QLabel* label(int caption, QWidget* buddy) {
    auto* made = new QLabel(text(caption), buddy->parentWidget());
    made->setBuddy(buddy);
    return made;
}

// True when `item` or one of its children matches; hides those that do not.
bool filterItem(QTreeWidgetItem* item, const QString& filter) {
    // A row matches when any column contains the filter, ignoring case. An empty filter matches
    // every row, since every text contains the empty one.
    bool matches = false;
    for (int column = 0; column < item->columnCount() && !matches; ++column)
        matches = item->text(column).contains(filter, Qt::CaseInsensitive);
    bool childMatches = false;
    for (int child = 0; child < item->childCount(); ++child)
        childMatches |= filterItem(item->child(child), matches ? QString() : filter);
    item->setHidden(!matches && !childMatches);
    // Parents of matches are expanded only while filtering. Clearing the filter leaves the
    // expansion as it was.
    if (childMatches && !filter.isEmpty())
        item->setExpanded(true);
    return matches || childMatches;
}

}  // namespace

EdsPickerDialog::EdsPickerDialog(const char* name, Messenger& messenger, QWidget* parent)
    : QDialog(parent), messenger_(messenger) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(text(texts::kPickerCaption));

    file_ = new QLineEdit(this);
    file_->setObjectName(QStringLiteral("E_File"));
    auto* browse = new QPushButton(text(texts::kPickerBrowse), this);
    browse->setObjectName(QStringLiteral("Btn_Browse"));
    // Not auto-default, so Enter in the file box does not press Browse.
    browse->setAutoDefault(false);
    node_ = new QSpinBox(this);
    node_->setObjectName(QStringLiteral("E_Node"));
    node_->setRange(canopen::kMinNodeId, canopen::kMaxNodeId);
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("E_Filter"));
    filter_->setClearButtonEnabled(true);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TV_Objects"));
    tree_->setUniformRowHeights(true);
    tree_->header()->setStretchLastSection(true);
    // The dialog watches the tree's key presses, so Space can tick the current row in eventFilter.
    tree_->installEventFilter(this);
    problems_ = new QListWidget(this);
    problems_->setObjectName(QStringLiteral("LB_Problems"));
    // The problems list is capped at five text lines high; the variables list below is capped at
    // nine.
    problems_->setMaximumHeight(fontMetrics().height() * 5);
    auto* problemsLabel = label(texts::kPickerProblems, problems_);
    problemsLabel->setObjectName(QStringLiteral("L_Problems"));
    createVariables_ = new QCheckBox(text(texts::kPickerCreateVariables), this);
    createVariables_->setObjectName(QStringLiteral("CB_CreateVariables"));
    createVariables_->setChecked(true);
    prefix_ = new QLineEdit(this);
    prefix_->setObjectName(QStringLiteral("E_Prefix"));
    variables_ = new QTreeWidget(this);
    variables_->setObjectName(QStringLiteral("TV_Variables"));
    variables_->setRootIsDecorated(false);
    variables_->setUniformRowHeights(true);
    variables_->setMaximumHeight(fontMetrics().height() * 9);
    variables_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed);
    variables_->setHeaderLabels({text(texts::kPickerVariableName), text(texts::kPickerVariableType),
                                 text(texts::kPickerVariableDirection),
                                 text(texts::kPickerVariableCarries)});
    auto* variablesLabel = label(texts::kPickerVariables, variables_);
    variablesLabel->setObjectName(QStringLiteral("L_Variables"));
    defaults_ = new QFormLayout;
    defaults_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Btn_OK"));
    buttons_->button(QDialogButtonBox::Ok)->setText(text(texts::kSdoClientOk));
    buttons_->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Btn_Cancel"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(text(texts::kSdoClientCancel));
    // Enter in the file box opens the file; it never presses OK.
    for (QAbstractButton* button : buttons_->buttons())
        static_cast<QPushButton*>(button)->setAutoDefault(false);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(label(texts::kPickerFile, file_));
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(label(texts::kPickerNodeId, node_));
    searchRow->addWidget(node_);
    searchRow->addSpacing(fontMetrics().averageCharWidth() * 4);
    searchRow->addWidget(label(texts::kPickerFilter, filter_));
    searchRow->addWidget(filter_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addLayout(searchRow);
    layout->addWidget(tree_, 1);
    layout->addWidget(problemsLabel);
    layout->addWidget(problems_);
    auto* variablesRow = new QHBoxLayout;
    variablesRow->addWidget(createVariables_);
    variablesRow->addSpacing(fontMetrics().averageCharWidth() * 4);
    variablesRow->addWidget(label(texts::kPickerPrefix, prefix_));
    variablesRow->addWidget(prefix_, 1);
    layout->addLayout(variablesRow);
    layout->addWidget(variablesLabel);
    layout->addWidget(variables_);
    layout->addLayout(defaults_);
    layout->addWidget(buttons_);
    // Both stay hidden until showProblems has something to show.
    problemsLabel->setVisible(false);
    problems_->setVisible(false);

    connect(browse, &QPushButton::clicked, this, &EdsPickerDialog::browse);
    // Enter in the file box reads the file named there; ticks are not lost without a question.
    connect(file_, &QLineEdit::returnPressed, this, [this] {
        if (tickedItems().empty() || messenger_.question(Message(texts::kPickerReadAgain)))
            openFile(file_->text());
    });
    // The node matters only once a device is read. The prefix is proposed again and the tree is
    // rebuilt for the new node.
    connect(node_, &QSpinBox::valueChanged, this, [this] {
        if (!device_)
            return;
        proposePrefix();
        refill();
    });
    connect(filter_, &QLineEdit::textChanged, this, &EdsPickerDialog::applyFilter);
    // Each tick change updates OK first, then the variables list.
    connect(tree_, &QTreeWidget::itemChanged, this, &EdsPickerDialog::updateOk);
    connect(tree_, &QTreeWidget::itemChanged, this, &EdsPickerDialog::refreshVariables);
    connect(createVariables_, &QCheckBox::toggled, this, &EdsPickerDialog::refreshVariables);
    // A typed prefix stops further proposals and drops all renames, since names are derived afresh
    // from it.
    connect(prefix_, &QLineEdit::textEdited, this, [this] {
        prefixTyped_ = true;
        renamed_.clear();
        refreshVariables();
    });
    // Renames are keyed by the row's key, so they survive refreshVariables rebuilding the list.
    // That method blocks signals, so its own filling records nothing.
    connect(variables_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0)
            renamed_[item->data(0, kKeyRole).toString()] = item->text(0);
    });
    connect(buttons_, &QDialogButtonBox::accepted, this, &EdsPickerDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(760, 680);
    // OK starts disabled, since nothing is ticked yet.
    updateOk();
}

void EdsPickerDialog::setColumns(const QList<int>& captions) {
    QStringList headers;
    for (const int caption : captions)
        headers << text(caption);
    tree_->setHeaderLabels(headers);
    // fitColumns skips the last column, which stretches.
    fitColumns();
}

void EdsPickerDialog::fitColumns() {
    for (int column = 0; column < tree_->columnCount() - 1; ++column)
        tree_->resizeColumnToContents(column);
}

QSpinBox* EdsPickerDialog::addDefault(const char* name, int caption, int minimum, int maximum,
                                      int value) {
    auto* box = new QSpinBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(minimum, maximum);
    box->setValue(value);
    defaults_->addRow(label(caption, box), box);
    // Tab leads from the defaults to OK and Cancel, not round to the file box.
    QWidget::setTabOrder(box, buttons_->button(QDialogButtonBox::Ok));
    QWidget::setTabOrder(buttons_->button(QDialogButtonBox::Ok),
                         buttons_->button(QDialogButtonBox::Cancel));
    return box;
}

int EdsPickerDialog::nodeId() const {
    return node_->value();
}

EdsPickerDialog::Defaults EdsPickerDialog::defaultsShown() const {
    Defaults shown;
    // Every spin box except the node box is a default, keyed by object name. propose restores them
    // by the same names, so names given to addDefault must differ.
    for (const QSpinBox* box : findChildren<QSpinBox*>()) {
        if (box != node_)
            shown[box->objectName()] = box->value();
    }
    return shown;
}

void EdsPickerDialog::propose(int nodeId, const Defaults& defaults) {
    // Signals are not blocked here, so with a device read this also refills the tree.
    node_->setValue(nodeId);
    for (QSpinBox* box : findChildren<QSpinBox*>()) {
        if (const auto kept = defaults.find(box->objectName()); kept != defaults.end())
            box->setValue(kept->second);
    }
}

void EdsPickerDialog::browse() {
    // The file browser opens in the folder of the path already in the file box.
    const QString chosen = messenger_.openFileName({
        .title = text(texts::kPickerFileTitle),
        .folder = QFileInfo(file_->text()).absolutePath(),
        .filter = text(texts::kPickerFileFilter),
    });
    if (!chosen.isEmpty())
        openFile(chosen);
}

void EdsPickerDialog::openFile(const QString& path) {
    // The box shows the path even when reading fails.
    file_->setText(QDir::toNativeSeparators(path));
    Result<eds::EdsDevice> read = eds::readEdsFile(path);
    // The old device, its bytes, tree and problems are dropped before the result is known. A
    // failed read leaves an empty picker with OK off.
    device_.reset();
    deviceBytes_.clear();
    tree_->clear();
    showProblems({});
    if (!read) {
        messenger_.error(read.error());
        updateOk();
        return;
    }
    QByteArray bytes;
    // After parsing succeeds, the raw bytes are read too, capped at kMaxDeviceFileSize, for
    // keptDevice to carry.
    if (const FileReadFailure failure = readWholeFile(path, eds::kMaxDeviceFileSize, bytes);
        failure.failed()) {
        messenger_.error(
            unreadableFileMessage(path, fileReadReason(failure, eds::kMaxDeviceFileSize)));
        updateOk();
        return;
    }
    device_ = std::move(*read);
    devicePath_ = path;
    deviceBytes_ = std::move(bytes);
    renamed_.clear();
    // A node ID given in the file replaces the box's value. The blocker keeps the valueChanged
    // handler from refilling a tree that is filled just below.
    if (device_->nodeId) {
        const QSignalBlocker quiet(node_);
        node_->setValue(*device_->nodeId);
    }
    // Order matters: the prefix comes before the variables list that uses it, and the filter runs
    // only once the tree is filled.
    proposePrefix();
    fillTree();
    applyFilter();
    refreshVariables();
    tree_->setFocus(Qt::OtherFocusReason);
}

void EdsPickerDialog::showProblems(std::vector<Message> more) {
    problems_->clear();
    // The device's own problems come first, then `more`. Two from the file and one passed in show
    // three rows.
    std::vector<Message> all = device_ ? device_->problems : std::vector<Message>();
    all.insert(all.end(), more.begin(), more.end());
    for (const Message& problem : all)
        problems_->addItem(problem.render());
    problems_->setVisible(!all.empty());
    findChild<QLabel*>(QStringLiteral("L_Problems"))->setVisible(!all.empty());
}

bool EdsPickerDialog::eventFilter(QObject* watched, QEvent* event) {
    QTreeWidgetItem* current = tree_->currentItem();
    const bool space =
        event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    // Space is taken only on the tree, and only for a current row that is both checkable and
    // enabled. Refused rows lose ItemIsEnabled in setTickable, so Space cannot tick them. All
    // other events go the usual way.
    if (watched != tree_ || !space || !current ||
        (current->flags() & (Qt::ItemIsUserCheckable | Qt::ItemIsEnabled)) !=
            (Qt::ItemIsUserCheckable | Qt::ItemIsEnabled)) {
        return QDialog::eventFilter(watched, event);
    }
    // Changing the check state emits itemChanged, which updates OK and the variables list.
    current->setCheckState(0, current->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    return true;
}

// refusal is a text index. A negative value means the row may be ticked.
void EdsPickerDialog::setTickable(QTreeWidgetItem* item, int refusal) {
    if (refusal >= 0) {
        // A refused row is greyed out and never made checkable. Its tooltip in every column gives
        // the reason.
        item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        for (int column = 0; column < item->columnCount(); ++column)
            item->setToolTip(column, text(refusal));
        return;
    }
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Setting Unchecked explicitly is what makes the box show; a row with no check state shows
    // none.
    item->setCheckState(0, Qt::Unchecked);
}

std::vector<QTreeWidgetItem*> EdsPickerDialog::tickedItems() const {
    std::vector<QTreeWidgetItem*> ticked;
    // With the Checked flag, the iterator visits only ticked items, hidden ones included, so
    // filtering does not drop ticks.
    for (QTreeWidgetItemIterator it(tree_, QTreeWidgetItemIterator::Checked); *it; ++it)
        ticked.push_back(*it);
    return ticked;
}

void EdsPickerDialog::proposePrefix() {
    // A typed prefix is kept. Otherwise the default for this device and node is proposed.
    if (!prefixTyped_)
        prefix_->setText(defaultPrefix(*device_, nodeId()));
}

KeptDevice EdsPickerDialog::keptDevice() const {
    // Needs a read device. An empty prefix box falls back to the default prefix, and only the file
    // name, without its folder, is kept with the raw bytes.
    return {nodeId(), prefix().isEmpty() ? defaultPrefix(*device_, nodeId()) : prefix(),
            QFileInfo(devicePath_).fileName(), deviceBytes_};
}

QString EdsPickerDialog::prefix() const {
    return prefix_->text().trimmed();
}

bool EdsPickerDialog::createsVariables() const {
    return createVariables_->isChecked();
}

QString EdsPickerDialog::shownVariableName(const QString& key) const {
    for (int row = 0; row < variables_->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = variables_->topLevelItem(row);
        if (item->data(0, kKeyRole).toString() == key)
            return item->text(0).trimmed();
    }
    return {};
}

void EdsPickerDialog::refreshVariables() {
    const QSignalBlocker quiet(variables_);
    variables_->clear();
    // The list is filled only when variable creation is ticked and a device is read. Otherwise it
    // is left empty and disabled.
    const bool shown = createsVariables() && device_;
    variables_->setEnabled(shown);
    if (!shown)
        return;
    QSet<QString> taken = variableNamesTaken();
    for (const PlannedVariable& planned : plannedVariables()) {
        const NewVariable& variable = planned.variable;
        const auto renamed = renamed_.find(planned.key);
        // A name the user edited wins over the derived one.
        const QString name = renamed != renamed_.end()
                                 ? renamed->second
                                 : variableName(prefix(), variable.name, taken);
        // An array shows its byte count: for 8 bytes, "Array (8)".
        const QString type = variable.type == u"Array"
                                 ? variable.type + QStringLiteral(" (%1)").arg(variable.bytes)
                                 : variable.type;
        auto* item = new QTreeWidgetItem(
            variables_,
            {name, type,
             text(planned.direction == 0 ? texts::kVariablesSlaveToMaster
                                         : texts::kVariablesMasterToSlave),
             variable.carries + (variable.widened ? text(texts::kPickerWidened) : QString())});
        // The key ties the row to its planned variable, for renames and for shownVariableName.
        item->setData(0, kKeyRole, planned.key);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    for (int column = 0; column < variables_->columnCount() - 1; ++column)
        variables_->resizeColumnToContents(column);
}

void EdsPickerDialog::refill() {
    // Ticks are remembered by key rather than by item, since fillTree replaces every item.
    QVariantList ticked;
    for (const QTreeWidgetItem* item : tickedItems())
        ticked << item->data(0, kKeyRole);
    fillTree();
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        // A remembered key ticks a new row only if that row is tickable for the new node.
        if (((*it)->flags() & Qt::ItemIsUserCheckable) && ticked.contains((*it)->data(0, kKeyRole)))
            (*it)->setCheckState(0, Qt::Checked);
    }
    applyFilter();
    updateOk();
    refreshVariables();
}

void EdsPickerDialog::applyFilter() {
    const QString filter = filter_->text().trimmed();
    for (int top = 0; top < tree_->topLevelItemCount(); ++top)
        filterItem(tree_->topLevelItem(top), filter);
}

void EdsPickerDialog::updateOk() {
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(!tickedItems().empty());
}

void EdsPickerDialog::accept() {
    // Without ticks, accept does nothing, even if it is reached some other way than OK.
    if (tickedItems().empty())
        return;
    // On failure the error is shown and the dialog stays open with its ticks.
    if (const Status imported = importTicked(); !imported) {
        messenger_.error(imported.error());
        return;
    }
    QDialog::accept();
}

}  // namespace tessellor::ui
