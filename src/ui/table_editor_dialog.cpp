/*
 * Builds a tabbed editor with one GridView and TableAdapter per table of a TableEditor, a row of
 * buttons, undo and redo actions and a panel of problems. The model is made by makeModel_ on first
 * use and the controls on first need; FormShow loads the project files into the model and resets
 * each grid before exec. Every tablesChanged from a grid restarts a single-shot timer whose
 * timeout recomputes the refused cells and the warnings, while each dataChanged re-reads whether
 * undo and redo can run. Button captions and hints come from setup_.texts at fixed offsets, and
 * Set_Lang applies them again once the controls exist.
 */
#include "ui/table_editor_dialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <map>

#include "editors/editor_texts.h"
#include "lint/editor_warnings.h"
#include "text/text_table.h"
#include "ui/problems_panel.h"
#include "ui/title_panel.h"
#include "ui/widget_placement.h"

namespace tessellor::ui {
namespace {

// How long after the last change of the tables their problems are looked for again.
constexpr int kRecheckDelayMs = 300;

// Button names in the order of their texts.
constexpr const char* kButtons[] = {"Btn_OK",     "Btn_Cancel",  "Btn_DelRow",
                                    "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"};
constexpr int kButtonCount = static_cast<int>(std::size(kButtons));
// Positions in the run of the dialog's texts: the title, the description, the buttons'
// captions, then their hints.
constexpr int kTitleText = 0;
constexpr int kDescriptionText = 1;
constexpr int kFirstCaption = 2;
// With six buttons the captions are texts 2 to 7 and the hints texts 8 to 13.
constexpr int kFirstHint = kFirstCaption + kButtonCount;

}  // namespace

TableEditorDialog::TableEditorDialog(ModelMaker makeModel, Setup setup,
                                     const ProgramSettings& settings, Messenger& messenger,
                                     QWidget* parent)
    : LazyDialog(parent),
      messenger_(messenger),
      makeModel_(makeModel),
      setup_(std::move(setup)),
      settings_(settings) {
    setObjectName(QString::fromLatin1(setup_.name));
    growableWindow(*this, setup_.clientSize);
    // An invalid colour keeps the default palette; autofill makes the dialog paint the Window
    // colour behind its children.
    if (setup_.windowColour.isValid()) {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, setup_.windowColour);
        setPalette(colours);
        setAutoFillBackground(true);
    }
    // Only the window title can be set here; the rest waits until the controls exist, which
    // Set_Lang checks.
    Set_Lang();
}

// The tables come first because the history actions and the problems panel connect to each grid's
// adapter; retranslate must run before showKeysInHints, which appends the keys to the translated
// hints.
void TableEditorDialog::makeControls() {
    title_ = new TitlePanel(this);
    title_->setFixedHeight(TitlePanel::kHeight);
    makeTables();
    makeButtons();
    makeHistoryActions();
    makeProblemsPanel();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(title_);
    layout->addWidget(tabs_, 1);
    layout->addWidget(problems_);
    buttons_->setContentsMargins(8, 0, 8, 0);
    layout->addLayout(buttons_);
    addOwnButtons();
    retranslate();
    showKeysInHints();
}

void TableEditorDialog::makeTables() {
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PC_Tables"));
    for (int index = 0; index < model().tableCount(); ++index) {
        const QString name = QString::fromLatin1(
            model().fileLayout().sections[static_cast<size_t>(index)].tableName());
        auto* page = new QWidget(tabs_);
        page->setObjectName(QStringLiteral("TS_") + name);
        // The adapter belongs to the page and goes with it.
        auto* grid = new GridView(new TableAdapter(model(), index, page), settings_, page);
        grid->setObjectName(QStringLiteral("ASG_") + name);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->addWidget(grid);
        tabs_->addTab(page, QString());
        grids_.push_back(grid);
        connect(grid, &GridView::leaveRequested, this, &TableEditorDialog::leaveGrid);
        connect(grid, &GridView::tabStepRequested, this, &TableEditorDialog::stepTab);
        // Shown once the cell editor has closed.
        connect(
            grid, &GridView::typedNoChoice, this,
            [this](const QString& typed) {
                messenger_.warning(Message(texts::kTypedNoChoice).value(typed));
            },
            Qt::QueuedConnection);
        // The table index is captured by value, so each grid's pastes reach its own table.
        connect(grid, &GridView::textPasted, this,
                [this, index](int row, int column, const QString& text) {
                    pasteText(index, row, column, text);
                });
    }
}

void TableEditorDialog::makeHistoryActions() {
    undo_ = new QAction(this);
    undo_->setObjectName(QStringLiteral("Act_Undo"));
    undo_->setShortcut(QKeySequence::Undo);
    redo_ = new QAction(this);
    redo_->setObjectName(QStringLiteral("Act_Redo"));
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* action : {undo_, redo_}) {
        // The undo and redo keys act only while the focus is inside the dialog.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    connect(undo_, &QAction::triggered, this, [this] { replayStep(true); });
    connect(redo_, &QAction::triggered, this, [this] { replayStep(false); });
    for (GridView* grid : grids_) {
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
        grid->addActions({undo_, redo_});
        // Every repaint of a grid's cells re-reads canUndo and canRedo.
        connect(grid->adapter(), &QAbstractItemModel::dataChanged, this,
                &TableEditorDialog::updateHistoryActions);
    }
    updateHistoryActions();
}

void TableEditorDialog::makeProblemsPanel() {
    problems_ = new ProblemsPanel(this);
    connect(problems_, &ProblemsPanel::cellChosen, this, &TableEditorDialog::showCell);
    recheck_ = new QTimer(this);
    recheck_->setSingleShot(true);
    recheck_->setInterval(kRecheckDelayMs);
    connect(recheck_, &QTimer::timeout, this, &TableEditorDialog::refreshProblems);
    for (GridView* grid : grids_) {
        // Each change restarts the timer, so edits less than 300 ms apart lead to a single recheck
        // 300 ms after the last one.
        connect(grid->adapter(), &TableAdapter::tablesChanged, recheck_,
                qOverload<>(&QTimer::start));
    }
}

void TableEditorDialog::refreshProblems() {
    // With an empty model path nothing is checked and the earlier marks stay.
    if (model().path().isEmpty())
        return;
    // Refusals are grouped by table; a table without any gets an empty map from operator[], which
    // clears its old marks.
    std::map<int, TableAdapter::Failures> failures;
    for (const TableFailure& failure : model().allFailures())
        failures[failure.cell.table][{failure.cell.row, failure.cell.column}] =
            failure.message.render();
    for (int index = 0; index < model().tableCount(); ++index)
        grid(index)->adapter()->setFailures(failures[index]);
    problems_->showWarnings(lint::editorWarnings(model()));
}

void TableEditorDialog::updateHistoryActions() {
    undo_->setEnabled(model().canUndo());
    redo_->setEnabled(model().canRedo());
}

void TableEditorDialog::replayStep(bool undo) {
    // The step gives back the cell it touched, or nothing when there was no step.
    const std::optional<TableCell> cell = undo ? model().undo() : model().redo();
    if (!cell)
        return;
    // Every grid repaints, since the step may have been in any table.
    for (GridView* shown : grids_)
        shown->adapter()->refresh();
    showCell(*cell);
}

void TableEditorDialog::showCell(const TableCell& cell) {
    tabs_->setCurrentIndex(cell.table);
    grid(cell.table)->showCell(cell.row, cell.column);
}

void TableEditorDialog::makeButtons() {
    buttons_ = new QHBoxLayout;
    for (const char* name : kButtons)
        buttons_->addWidget(button(name));
    buttons_->addStretch(1);
    connect(button("Btn_OK"), &QPushButton::clicked, this, &TableEditorDialog::Btn_OKClick);
    connect(button("Btn_Cancel"), &QPushButton::clicked, this, &QDialog::reject);
    connect(button("Btn_DelRow"), &QPushButton::clicked, this,
            &TableEditorDialog::Btn_DelRow_Click);
    connect(button("Btn_InsRow"), &QPushButton::clicked, this, &TableEditorDialog::Btn_InsRowClick);
    connect(button("Btn_CopyRow"), &QPushButton::clicked, this,
            &TableEditorDialog::Btn_CopyRowClick);
    connect(button("Btn_PasteRow"), &QPushButton::clicked, this,
            &TableEditorDialog::Btn_PasteRowClick);
    bindKeys(button("Btn_InsRow"), {QKeySequence(Qt::CTRL | Qt::Key_Plus)});
    bindKeys(button("Btn_DelRow"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    bindKeys(button("Btn_CopyRow"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)});
    bindKeys(button("Btn_PasteRow"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)});
}

// The shortcut lives on the dialog in window context, so the keys press the button wherever the
// focus is; keys_ keeps them for the hints.
void TableEditorDialog::bindKeys(QPushButton* button, const QList<QKeySequence>& keys) {
    auto* action = new QAction(button);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, button, &QPushButton::click);
    addAction(action);
    keys_.emplace_back(button, keys);
}

// Must follow each retranslate, which resets the hints; only the first key sequence of a button is
// shown, in the platform's notation, as in " (Ctrl+Shift+C)".
void TableEditorDialog::showKeysInHints() {
    for (const auto& [button, keys] : keys_) {
        button->setToolTip(button->toolTip() + QStringLiteral(" (") +
                           keys.first().toString(QKeySequence::NativeText) + u')');
    }
}

TableEditorDialog::~TableEditorDialog() {
    // The grids read the model until they go; they must go first.
    delete tabs_;
}

QPushButton* TableEditorDialog::button(const char* name) {
    const QString objectName = QString::fromLatin1(name);
    // One name always yields one button, so makeButtons, retranslate and the connections share
    // widgets by name.
    if (auto* existing = findChild<QPushButton*>(objectName))
        return existing;
    auto* created = new QPushButton(this);
    created->setObjectName(objectName);
    // Not auto-default, so Enter in a grid never presses it; keyPressEvent clicks a focused button
    // itself.
    created->setAutoDefault(false);
    return created;
}

QPushButton* TableEditorDialog::addButton(const char* name) {
    QPushButton* added = button(name);
    // Inserted before the trailing stretch, which is the layout's last item.
    buttons_->insertWidget(buttons_->count() - 1, added);
    return added;
}

void TableEditorDialog::Set_Lang() {
    setWindowTitle(uiTexts().text(setup_.texts[kTitleText]));
    if (controlsMade()) {
        retranslate();
        showKeysInHints();
    }
}

void TableEditorDialog::retranslate() {
    const TextTable& texts = uiTexts();
    title_->setDescription(texts.text(setup_.texts[kDescriptionText]));
    for (int index = 0; index < kButtonCount; ++index) {
        QPushButton* target = button(kButtons[index]);
        target->setText(texts.text(setup_.texts[kFirstCaption + index]));
        target->setToolTip(texts.text(setup_.texts[kFirstHint + index]));
    }
    for (int index = 0; index < model().tableCount(); ++index) {
        tabs_->setTabText(index, texts.text(model().table(index).layout().tabText));
        grid(index)->adapter()->retranslate();
    }
    problems_->retranslate();
    undo_->setText(texts.text(texts::kUndo));
    redo_->setText(texts.text(texts::kRedo));
}

void TableEditorDialog::showEvent(QShowEvent* event) {
    LazyDialog::showEvent(event);
    widenForColumns();
}

// Widens the window by the amount the widest grid's columns overrun the shown grid's viewport,
// capped at the screen's available width and never shrinking, then has each grid fit its columns
// into the viewport.
void TableEditorDialog::widenForColumns() {
    if (grids_.empty() || !grids_.front()->model())
        return;
    // Brings the viewport widths up to date before they are read.
    layout()->activate();
    // Every page has the shown grid's width, frame and vertical scroll bar.
    const GridView* shown = grid(activeTable());
    int shortfall = 0;
    for (GridView* table : grids_)
        shortfall = std::max(shortfall, table->columnsWidth() - shown->viewport()->width());
    if (shortfall > 0) {
        int wanted = width() + shortfall;
        if (const QScreen* display = screen())
            wanted = std::min(wanted, display->availableGeometry().width());
        resize(std::max(width(), wanted), height());
        // Lays out again so that the fitting below sees the widened viewport.
        layout()->activate();
    }
    // Where the screen has no more room, the last column, free text, gives up some of its own.
    for (GridView* table : grids_)
        table->fitColumnsInto(shown->viewport()->width());
}

void TableEditorDialog::FormShow(const ProjectFiles& files) {
    // The controls must exist before the model is shown, so that every grid exists for the loop
    // below.
    makeControlsOnce();
    files_ = files;
    model().show(files, messenger_);
    if (setup_.firstTabOnShow)
        tabs_->setCurrentIndex(0);
    // Every grid opens at its first row, wherever it was left, so that a click meets the row it
    // aims at.
    for (int index = 0; index < model().tableCount(); ++index) {
        // The table is attached before the repaint so that the view reads the freshly shown
        // contents.
        grid(index)->attachTable();
        grid(index)->adapter()->refresh();
        grid(index)->setCurrentRow(1);
        grid(index)->scrollToTop();
    }
    // Typing goes straight into the current cell of the table shown.
    grid(activeTable())->setFocus(Qt::OtherFocusReason);
}

int TableEditorDialog::execFor(const ProjectFiles& files) {
    FormShow(files);
    return exec();
}

// Made on first use; every later call returns the same model.
TableEditor& TableEditorDialog::model() {
    if (!model_)
        model_ = makeModel_();
    return *model_;
}

int TableEditorDialog::activeTable() const {
    // Before the tabs exist, table 0 counts as the active one.
    return tabs_ ? tabs_->currentIndex() : 0;
}

GridView* TableEditorDialog::grid(int index) {
    // May run before the controls exist and then makes them first; `index` must be below the
    // number of tables.
    makeControlsOnce();
    return grids_[static_cast<size_t>(index)];
}

// Repaints one table, puts `currentRow` back and returns the focus to the grid that a button press
// took it from.
void TableEditorDialog::refresh(int index, int currentRow) {
    grid(index)->adapter()->refresh();
    grid(index)->setCurrentRow(currentRow);
    grid(index)->setFocus(Qt::OtherFocusReason);
}

void TableEditorDialog::refreshAll() {
    for (int index = 0; index < model().tableCount(); ++index)
        refresh(index, grid(index)->currentRow());
}

void TableEditorDialog::Btn_OKClick() {
    // On a refusal the dialog stays open and, if the model names the failing cell, that cell is
    // brought into view.
    if (model().accept(messenger_)) {
        accept();
        return;
    }
    if (const std::optional<TableCell>& cell = model().failedCell())
        showCell(*cell);
}

void TableEditorDialog::reject() {
    // Unchanged tables close at once; changed ones close only once the loss is confirmed.
    if (model().isChanged() && !messenger_.confirmLoss(Message(texts::kDiscardChanges)))
        return;
    QDialog::reject();
}

void TableEditorDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The buttons are no default buttons, so that Enter in a grid never presses OK.
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); enter && focused) {
        focused->click();
        return;
    }
    // Other keys, and Enter outside the buttons, get QDialog's handling; Escape there ends in the
    // reject above.
    QDialog::keyPressEvent(event);
}

void TableEditorDialog::leaveGrid(bool forward) {
    QList<QWidget*> row;
    // The trailing stretch has no widget and is skipped, as are hidden buttons.
    for (int at = 0; at < buttons_->count(); ++at) {
        QWidget* widget = buttons_->itemAt(at)->widget();
        if (widget && widget->isVisibleTo(this))
            row << widget;
    }
    if (!row.isEmpty())
        (forward ? row.first() : row.last())->setFocus(Qt::TabFocusReason);
}

void TableEditorDialog::stepTab(int step) {
    const int count = model().tableCount();
    // With one table there is nothing to step to.
    if (count < 2)
        return;
    // Wraps around: with three tables, a step of -1 from tab 0 gives (0 - 1 + 3) % 3 = 2.
    tabs_->setCurrentIndex((activeTable() + step + count) % count);
    grid(activeTable())->setFocus(Qt::OtherFocusReason);
}

void TableEditorDialog::pasteText(int index, int row, int column, const QString& text) {
    model().pasteText(index, row, column, text, messenger_);
    grid(index)->adapter()->refresh();
}

void TableEditorDialog::Btn_InsRowClick() {
    const int index = activeTable();
    const int row = grid(index)->currentRow();
    // The new row goes at the current row, which is then made current again.
    model().insertRow(index, row, messenger_);
    refresh(index, row);
}

void TableEditorDialog::Btn_DelRow_Click() {
    const int index = activeTable();
    const int row = grid(index)->currentRow();
    model().deleteRow(index, row, messenger_);
    refresh(index, row);
}

void TableEditorDialog::Btn_CopyRowClick() {
    const int index = activeTable();
    // Copying leaves the tables as they are, so nothing repaints; only the focus goes back to the
    // grid.
    model().copyRow(index, grid(index)->currentRow());
    grid(index)->setFocus(Qt::OtherFocusReason);
}

void TableEditorDialog::Btn_PasteRowClick() {
    const int index = activeTable();
    const int row = grid(index)->currentRow();
    // The pasted row lands at the current row, and the table repaints around it.
    model().pasteRow(index, row, messenger_);
    refresh(index, row);
}

}  // namespace tessellor::ui
