/*
 * Shows an editor's warnings as a captioned list under its grids and hides itself while there are
 * none. showWarnings fills the list and cells_ in the same order, so a row index picks its
 * warning's cell. Activating an entry emits cellChosen with that cell.
 */
#include "ui/problems_panel.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "editors/editor_texts.h"
#include "text/text_table.h"

namespace tessellor::ui {
namespace {

// Entries the list shows before it scrolls.
constexpr int kShownEntries = 3;

}  // namespace

ProblemsPanel::ProblemsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("P_Warnings"));
    caption_ = new QLabel(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("LB_Warnings"));
    // The list is as high as four text lines, one more than kShownEntries, before it scrolls.
    list_->setMaximumHeight(list_->fontMetrics().height() * (kShownEntries + 1));
    caption_->setBuddy(list_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 0);
    layout->addWidget(caption_);
    layout->addWidget(list_);
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int at = list_->row(item);
        // Rows outside cells_, including -1 for an item that is not in the list, emit nothing.
        if (at >= 0 && at < static_cast<int>(cells_.size()))
            Q_EMIT cellChosen(cells_[static_cast<size_t>(at)]);
    });
    retranslate();
    setVisible(false);
}

void ProblemsPanel::showWarnings(const std::vector<lint::CellWarning>& warnings) {
    list_->clear();
    cells_.clear();
    for (const lint::CellWarning& warning : warnings) {
        list_->addItem(warning.message.render());
        cells_.push_back(warning.cell);
    }
    // An empty list of warnings hides the whole panel.
    setVisible(!warnings.empty());
}

void ProblemsPanel::retranslate() {
    caption_->setText(uiTexts().text(texts::kEditorWarnings));
}

}  // namespace tessellor::ui
