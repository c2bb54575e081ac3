/*
 * Lists the stored configurations and keeps the chosen one's name in Name_Conf_.
 * configurationNames_ holds the names in list order, so a list row indexes it directly. Each show
 * reads the names again and chooses the active configuration, or else the first one. OK and a
 * double-click accept; with no configurations nothing is chosen and Name_Conf_ keeps its earlier
 * value.
 */
#include "ui/open_project_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "project/project_store.h"
#include "text/text_table.h"
#include "ui/title_panel.h"
#include "ui/ui_texts.h"
#include "ui/widget_placement.h"

namespace tessellor::ui {

TFOpenConf::TFOpenConf(const ProjectStore& store, QWidget* parent)
    : LazyDialog(parent), store_(store) {
    setObjectName(QStringLiteral("TFOpenConf"));
    fixWindowSize(*this, 377, 351);
    Set_Lang();
}

void TFOpenConf::makeControls() {
    title_ = new TitlePanel(this);
    L_List = place<QLabel>(this, "L_List", QRect(16, 58, 345, 18));
    LB_Conf = place<QListWidget>(this, "LB_Conf", QRect(16, 78, 345, 222));
    Btn_OK = place<QPushButton>(this, "Btn_OK", QRect(192, 311, 80, 28));
    Btn_Cancel = place<QPushButton>(this, "Btn_Cancel", QRect(281, 311, 80, 28));
    Btn_OK->setDefault(true);
    // The entry under the cursor, whether chosen by mouse or by keyboard, is the one opened.
    connect(LB_Conf, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row of -1 means no current row, which has no name.
        if (row >= 0)
            Name_Conf_ = configurationNames_.at(row);
    });
    connect(LB_Conf, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // select sets both the row and the name before accept, so the double-clicked entry is the
        // one opened.
        select(LB_Conf->row(item));
        accept();
    });
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    Set_Lang();
}

void TFOpenConf::Set_Lang() {
    const TextTable& texts = uiTexts();
    setWindowTitle(texts[texts::kOpenTitle]);
    if (!controlsMade())
        return;
    title_->setDescription(texts[texts::kOpenDescription]);
    L_List->setText(texts[texts::kOpenList]);
    Btn_OK->setText(texts[texts::kOpenOk]);
    Btn_Cancel->setText(texts[texts::kOpenCancel]);
    LB_Conf->setToolTip(texts[texts::kOpenListHint]);
    LB_Conf->setAccessibleDescription(texts[texts::kOpenListHint]);
    Btn_OK->setToolTip(texts[texts::kOpenOkHint]);
    Btn_Cancel->setToolTip(texts[texts::kOpenCancelHint]);
}

void TFOpenConf::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFOpenConf::FormShow() {
    configurationNames_ = store_.Load_Existing_Configuration();
    {
        // Blocked so that clearing and refilling emit no currentRowChanged; Name_Conf_ is set only
        // by select below.
        const QSignalBlocker quiet(LB_Conf);
        LB_Conf->clear();
        LB_Conf->addItems(configurationNames_);
    }
    // Gives the active name's row, or a negative number when it is not listed. For names A, B and
    // C with B active, row 1 is chosen.
    const int active = ProjectStore::Search_Open_Conf(configurationNames_, store_.activeName());
    if (active >= 0)
        select(active);
    else if (!configurationNames_.isEmpty())
        select(0);
    LB_Conf->setFocus();
}

// row must be a valid index into configurationNames_; callers pass the found row, 0 of a non-empty
// list, or a double-clicked item's row.
void TFOpenConf::select(int row) {
    LB_Conf->setCurrentRow(row);
    Name_Conf_ = configurationNames_.at(row);
}

}  // namespace tessellor::ui
