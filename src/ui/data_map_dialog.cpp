/*
 * Shows the project's data map. makeControls builds one PositionGrid tab per array, a legend, a
 * position line and a list of uses. FormShow reads the map, works out the use marks and each
 * array's problem counts, reloads the grids and picks the opening tab. Set_Lang renders every
 * text, including tab titles with counts, then refills the list. A cursor move in a grid or a tab
 * switch calls showUses, which fills LV_Uses and keeps listed_ parallel to its rows, so currentUse
 * can map a row back to a use in map_. Opening an editor emits editorRequested and then reads the
 * map again.
 */
#include "ui/data_map_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "map/map_analysis.h"
#include "map/map_page.h"
#include "map/map_report.h"
#include "map/map_texts.h"
#include "ui/position_grid.h"
#include "ui/title_panel.h"
#include "ui/widget_placement.h"

namespace tessellor::ui {
namespace {

// The size the window is laid out for, handed to growableWindow.
constexpr QSize kLaidOut(1100, 760);

// The column order of LV_Uses. kUseColumns counts the columns and sizes kUseHeaders, whose
// captions must follow the same order.
enum UseColumn { kAccess, kFile, kSection, kRow, kByte, kWhat, kNote, kUseColumns };
constexpr int kUseHeaders[kUseColumns] = {
    texts::kMapColumnAccess, texts::kMapColumnFile, texts::kMapColumnSection, texts::kMapColumnRow,
    texts::kMapColumnByte,   texts::kMapColumnWhat, texts::kMapColumnNote};

// A square in `colour` before a legend entry; `outline` draws it empty, as an unused cell.
QString swatch(const char* colour, bool outline = false) {
    // The glyphs are HTML character references: a filled square for a kind, a hollow one for an
    // unused cell.
    return QStringLiteral("<span style=\"color:%1; font-size:large\">%2</span>")
        .arg(QLatin1String(colour),
             outline ? QStringLiteral("&#x25A1;") : QStringLiteral("&#x25A0;"));
}

// The words of a legend entry, held together: the label wraps the legend between its entries,
// never inside one. A blank becomes a non-breaking one, and a word joiner after any other mark
// (the hyphen of "SDO-Client", a slash, a colon) keeps a line from breaking there.
QString words(int text) {
    QString held;
    // The message is rendered first, so the words held together are those of the current language.
    for (const QChar character : Message(text).render()) {
        if (character == u' ') {
            held += QChar::Nbsp;
            continue;
        }
        held += character;
        // A blank is handled above and never gets a joiner. For "a b/c" the result is a,
        // non-breaking blank, b, slash, word joiner, c.
        if (!character.isLetterOrNumber())
            held += QChar(0x2060);
    }
    // Escaping comes last, so markup characters in the text become entities while the inserted
    // characters are kept.
    return held.toHtmlEscaped();
}

}  // namespace

// Here Set_Lang sets only the window title, since it returns early until the controls are made.
TFDataMap::TFDataMap(QWidget* parent) : LazyDialog(parent) {
    setObjectName(QStringLiteral("TFDataMap"));
    growableWindow(*this, kLaidOut);
    Set_Lang();
}

TFDataMap::~TFDataMap() = default;

void TFDataMap::makeControls() {
    const TitledLayout titled = titledLayout(*this);
    title_ = titled.title;
    QVBoxLayout* layout = titled.window;
    QVBoxLayout* body = titled.body;
    TS_Arrays = new QTabWidget(this);
    TS_Arrays->setObjectName(QStringLiteral("TS_Arrays"));
    // Tabs are added in the order of kArrays. grids_ is indexed by the array's integer value,
    // Set_Lang names each tab by that value, and activeArray reads tab 1 as Out, so these orders
    // are taken to agree.
    for (const data_map::Array array : data_map::kArrays) {
        auto* grid = new PositionGrid(TS_Arrays);
        grid->setObjectName(array == data_map::Array::In ? QStringLiteral("ASG_In")
                                                         : QStringLiteral("ASG_Out"));
        grids_[static_cast<int>(array)] = grid;
        TS_Arrays->addTab(grid, QString());
        connect(grid, &PositionGrid::currentPositionChanged, this, &TFDataMap::showUses);
    }
    // Each grid keeps its own cursor, so a tab switch shows the uses at the new grid's current
    // position.
    connect(TS_Arrays, &QTabWidget::currentChanged, this,
            [this] { showUses(grid(activeArray())->currentPosition()); });
    body->addWidget(TS_Arrays, 3);

    L_Legend = new QLabel(this);
    L_Legend->setObjectName(QStringLiteral("L_Legend"));
    L_Legend->setWordWrap(true);
    body->addWidget(L_Legend);

    auto* positionLine = new QHBoxLayout;
    L_Position = new QLabel(this);
    L_Position->setObjectName(QStringLiteral("L_Position"));
    positionLine->addWidget(L_Position, 1);
    CB_Used_Only = new QCheckBox(this);
    CB_Used_Only->setObjectName(QStringLiteral("CB_Used_Only"));
    // The box filters both grids at once, so switching tabs keeps the same view.
    connect(CB_Used_Only, &QCheckBox::toggled, this, [this](bool usedOnly) {
        for (PositionGrid* shown : grids_)
            shown->setUsedOnly(usedOnly);
    });
    positionLine->addWidget(CB_Used_Only);
    body->addLayout(positionLine);

    LV_Uses = new QTreeWidget(this);
    LV_Uses->setObjectName(QStringLiteral("LV_Uses"));
    LV_Uses->setRootIsDecorated(false);
    LV_Uses->setColumnCount(kUseColumns);
    LV_Uses->header()->setStretchLastSection(true);
    // Enter reaches the default button, Open in Editor; a double click opens as well.
    connect(LV_Uses, &QTreeWidget::itemDoubleClicked, this, [this] { Btn_Open_EditorClick(); });
    // The button follows whether the selected row maps to a use through listed_, not merely
    // whether some row is selected.
    connect(LV_Uses, &QTreeWidget::currentItemChanged, this,
            [this] { Btn_Open_Editor->setEnabled(currentUse().has_value()); });
    body->addWidget(LV_Uses, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 0);
    buttons->addStretch(1);
    Btn_Open_Editor = new QPushButton(this);
    Btn_Open_Editor->setObjectName(QStringLiteral("Btn_Open_Editor"));
    Btn_Open_Editor->setEnabled(false);
    Btn_Open_Editor->setDefault(true);
    connect(Btn_Open_Editor, &QPushButton::clicked, this, &TFDataMap::Btn_Open_EditorClick);
    Btn_Close = new QPushButton(this);
    Btn_Close->setObjectName(QStringLiteral("Btn_Close"));
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(Btn_Open_Editor);
    buttons->addWidget(Btn_Close);
    layout->addLayout(buttons);
    // Called again now that the controls exist, so their captions are filled in.
    Set_Lang();
}

void TFDataMap::FormShow(const ProjectFiles& files) {
    makeControlsOnce();
    files_ = files;
    // problem_ stays empty when the map was read. Otherwise it holds the read error, which
    // showLegend shows in place of the legend.
    Result<data_map::DataMap> read = data_map::readNamedDataMap(files);
    problem_ = read ? Message() : Message(texts::kMapCannotRead).append(read.error());
    map_ = read ? std::optional(std::move(*read)) : std::nullopt;
    // Without a map, the marks and counts are reset to empty values and each grid is reloaded with
    // null. Nothing from an earlier show is kept.
    marks_ = map_ ? data_map::marksOf(*map_) : data_map::UseMarks{};
    for (const data_map::Array array : data_map::kArrays) {
        grid(array)->reload(map_ ? &*map_ : nullptr, array);
        problems_[static_cast<size_t>(array)] =
            map_ ? data_map::problemCount(data_map::summarize(*map_, array))
                 : data_map::ProblemCount{};
    }
    // The window opens on the array that has problems, else on the first.
    const auto troubled =
        std::find_if(problems_.begin(), problems_.end(),
                     [](const data_map::ProblemCount& count) { return count.any(); });
    // The iterator's distance is the array's index in problems_, used as the tab index. If In has
    // no problems and Out has a conflict, the Out tab at index 1 opens. If there are no problems
    // anywhere, tab 0 opens.
    TS_Arrays->setCurrentIndex(
        troubled == problems_.end() ? 0 : static_cast<int>(troubled - problems_.begin()));
    // This redraws the tab titles with the new counts and lists the uses for the chosen tab.
    Set_Lang();
    grid(activeArray())->setFocus();
}

void TFDataMap::Set_Lang() {
    setWindowTitle(Message(texts::kMapTitle).render());
    // Before the controls exist, only the window title can be set.
    if (!controlsMade())
        return;
    title_->setDescription(Message(texts::kMapTitle).render());
    for (const data_map::Array array : data_map::kArrays) {
        Message title(data_map::arrayTitle(array));
        // Counts are appended only when there is some problem. With 2 conflicts and 0 unfed, the
        // title carries both numbers, 2 and 0.
        if (const data_map::ProblemCount& count = problems_[static_cast<size_t>(array)];
            count.any()) {
            title.text(texts::kMapTabConflicts1)
                .value(count.conflicts)
                .text(texts::kMapTabConflicts2)
                .value(count.unfed)
                .text(texts::kMapTabConflicts3);
        }
        TS_Arrays->setTabText(static_cast<int>(array), title.render());
    }
    showLegend();
    CB_Used_Only->setText(Message(texts::kMapUsedOnly).render());
    QStringList headers;
    for (const int header : kUseHeaders)
        headers << Message(header).render();
    LV_Uses->setHeaderLabels(headers);
    Btn_Open_Editor->setText(Message(texts::kMapOpenEditor).render());
    Btn_Close->setText(Message(texts::kMapClose).render());
    // Refills the list so its texts follow the language as well.
    showUses(grid(activeArray())->currentPosition());
}

void TFDataMap::showLegend() {
    // A read failure takes the legend's place, escaped so the label shows it as plain text.
    if (!problem_.isEmpty()) {
        L_Legend->setText(problem_.render().toHtmlEscaped());
        return;
    }
    // Each entry is its mark and its words, joined by a non-breaking blank; the one blank that
    // may break is the last of the gap after an entry.
    QStringList entries;
    for (const data_map::Kind kind : data_map::kKinds)
        entries << swatch(data_map::kindColour(kind)) + QChar::Nbsp +
                       words(data_map::kindTitle(kind));
    entries << swatch("#888888", true) + QChar::Nbsp + words(texts::kMapLegendUnused);
    entries << QStringLiteral("<b style=\"color:#d00000\">&#x2715;</b>&nbsp;") +
                   words(texts::kMapLegendConflict);
    entries << QStringLiteral("<b>&#x2022;</b>&nbsp;") + words(texts::kMapLegendUnfed);
    // Entries are joined by two non-breaking blanks and one plain blank, so a line breaks only
    // between entries. The note on halves goes on a line of its own.
    L_Legend->setText(entries.join(QStringLiteral("&nbsp;&nbsp; ")) + QStringLiteral("<br>") +
                      words(texts::kMapLegendHalves));
}

PositionGrid* TFDataMap::grid(data_map::Array array) {
    makeControlsOnce();
    return grids_[static_cast<int>(array)];
}

data_map::Array TFDataMap::activeArray() const {
    // Any other index, including -1 with no tabs, counts as In.
    return TS_Arrays->currentIndex() == 1 ? data_map::Array::Out : data_map::Array::In;
}

void TFDataMap::showUses(int position) {
    LV_Uses->clear();
    listed_.clear();
    const data_map::Array array = activeArray();
    std::size_t used = 0;
    // Counts each place of the whole array whose summary reports it used, for the "used of
    // kArraySize" part of the position line.
    for (int place = 0; place < data_map::kArraySize; ++place)
        used += grid(array)->positions().summary(place).used() ? 1 : 0;
    const Message usedCount = Message(texts::kMapUsedOpen)
                                  .value(static_cast<qint64>(used))
                                  .text(texts::kMapUsedOf)
                                  .value(data_map::kArraySize)
                                  .text(texts::kMapUsedClose);
    // A negative position, meaning no cursor, blanks the line.
    L_Position->setText(position < 0 ? QString()
                                     : Message(texts::kMapPositionOf)
                                           .value(position)
                                           .text(texts::kMapOfArray)
                                           .value(QString::fromLatin1(data_map::arrayName(array)))
                                           .append(usedCount)
                                           .render());
    if (!map_ || position < 0)
        return;
    // Each index points into map_->uses and into marks_. The same index is pushed onto listed_, so
    // row n of the list is listed_[n].
    for (const std::size_t index : grid(array)->positions().summary(position).uses) {
        const data_map::Use& use = map_->uses[index];
        const data_map::TableSource& source = data_map::sourceOf(use.table);
        QStringList notes;
        if (marks_.conflict[index])
            notes << Message(texts::kMapConflict).render();
        if (marks_.unfed[index])
            notes << Message(texts::kMapUnfed).render();
        auto* item = new QTreeWidgetItem(LV_Uses);
        item->setText(
            kAccess, Message(use.access == data_map::Access::Put ? texts::kMapPut : texts::kMapTake)
                         .render());
        item->setText(kFile, QString::fromLatin1(source.fileName()));
        item->setText(kSection, QString::fromLatin1(source.sectionName()));
        item->setText(kRow, QString::number(use.row));
        item->setText(kByte, QString::number(use.byte));
        item->setText(kWhat, data_map::whatWithObject(use).render());
        item->setText(kNote, notes.join(QStringLiteral(", ")));
        listed_.push_back(index);
    }
    // The last column stretches to fill the rest, so only the others are fitted to their contents.
    for (int column = 0; column < kUseColumns - 1; ++column)
        LV_Uses->resizeColumnToContents(column);
    // Selecting the first row lets Enter or the button open its editor straight away.
    if (!listed_.empty())
        LV_Uses->setCurrentItem(LV_Uses->topLevelItem(0));
    Btn_Open_Editor->setEnabled(!listed_.empty());
}

std::optional<data_map::Use> TFDataMap::currentUse() const {
    // LV_Uses is null until the controls are made.
    if (!map_ || !LV_Uses)
        return std::nullopt;
    const int row = LV_Uses->indexOfTopLevelItem(LV_Uses->currentItem());
    // A row with no entry in listed_, or no current row (index -1), gives no use.
    if (row < 0 || row >= static_cast<int>(listed_.size()))
        return std::nullopt;
    return map_->uses[listed_[static_cast<std::size_t>(row)]];
}

void TFDataMap::Btn_Open_EditorClick() {
    const std::optional<data_map::Use> use = currentUse();
    if (!use)
        return;
    Q_EMIT editorRequested(*use);
    // The map is read again after the request is handled, so the window shows the project as it
    // then stands. This also resets the tab to the first one with problems.
    FormShow(files_);
}

}  // namespace tessellor::ui
