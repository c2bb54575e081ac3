/*
 * Asks for a configuration name in a fixed-size dialog and passes it to store_.createProject.
 * Every show clears the field and focuses it, so an earlier name does not carry over. OK accepts
 * only when the store creates the project; a refusal shows the error through messenger_ and leaves
 * the dialog open so the name can be changed.
 */
#include "ui/new_project_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "project/project_store.h"
#include "text/messenger.h"
#include "ui/title_panel.h"
#include "ui/ui_texts.h"
#include "ui/widget_placement.h"

namespace tessellor::ui {

// Before makeControls has run, Set_Lang sets only the window title.
TFNew_Project::TFNew_Project(ProjectStore& store, Messenger& messenger, QWidget* parent)
    : LazyDialog(parent), store_(store), messenger_(messenger) {
    setObjectName(QStringLiteral("TFNew_Project"));
    fixWindowSize(*this, 331, 162);
    Set_Lang();
}

void TFNew_Project::makeControls() {
    title_ = new TitlePanel(this);
    L_Name = place<QLabel>(this, "L_Name", QRect(16, 58, 299, 18));
    E_Name = place<QLineEdit>(this, "E_Name", QRect(16, 78, 299, 26));
    Btn_OK = place<QPushButton>(this, "Btn_OK", QRect(146, 122, 80, 28));
    Btn_Cancel = place<QPushButton>(this, "Btn_Cancel", QRect(235, 122, 80, 28));
    // Enter in the name field presses the default button.
    Btn_OK->setDefault(true);
    connect(Btn_OK, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    Set_Lang();
}

void TFNew_Project::Set_Lang() {
    const TextTable& texts = uiTexts();
    setWindowTitle(texts[texts::kNewTitle]);
    if (!controlsMade())
        return;
    title_->setDescription(texts[texts::kNewDescription]);
    L_Name->setText(texts[texts::kNewName]);
    Btn_OK->setText(texts[texts::kNewOk]);
    Btn_Cancel->setText(texts[texts::kNewCancel]);
    E_Name->setToolTip(texts[texts::kNewNameHint]);
    Btn_OK->setToolTip(texts[texts::kNewOkHint]);
    Btn_Cancel->setToolTip(texts[texts::kNewCancelHint]);
}

// The base show runs first, then the field is reset on every show, not only the first.
void TFNew_Project::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFNew_Project::FormShow() {
    E_Name->clear();
    E_Name->setFocus();
}

void TFNew_Project::Btn_OKClick() {
    // The text is passed untrimmed; the store decides which names it refuses.
    if (const Status created = store_.createProject(E_Name->text()); !created) {
        messenger_.error(created.error());
        return;
    }
    accept();
}

}  // namespace tessellor::ui
