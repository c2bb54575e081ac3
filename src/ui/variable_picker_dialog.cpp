/*
 * Shows a modal list of variables, each with its name, first position and number of positions,
 * lets the user select several, and returns the selected ones. Rows are added in the order of the
 * input vector and never sorted, so a row's index is also its variable's index in that vector,
 * which the loop at the end relies on.
 */
#include "ui/variable_picker_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editors/editor_texts.h"
#include "text/text_table.h"

namespace tessellor::ui {

std::vector<data_map::VariableBytes> pickVariables(
    const std::vector<data_map::VariableBytes>& variables, QWidget* parent) {
    const TextTable& texts = uiTexts();
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("TFVariablePicker"));
    dialog.setWindowTitle(texts.text(texts::kAssignTitle));
    auto* layout = new QVBoxLayout(&dialog);
    auto* prompt = new QLabel(texts.text(texts::kAssignPrompt), &dialog);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);

    auto* list = new QTreeWidget(&dialog);
    list->setObjectName(QStringLiteral("LV_Variables"));
    list->setRootIsDecorated(false);
    // Extended selection lets Ctrl- and Shift-clicks choose several rows.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setHeaderLabels({texts.text(texts::kAssignNameColumn),
                           texts.text(texts::kAssignPositionColumn),
                           texts.text(texts::kAssignBytesColumn)});
    for (const data_map::VariableBytes& variable : variables) {
        new QTreeWidgetItem(list, {variable.name, QString::number(variable.positions.front()),
                                   QString::number(variable.positions.size())});
    }
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The first row starts as current for the keyboard. With no variables there is no row, and
    // nothing is current.
    list->setCurrentItem(list->topLevelItem(0));
    layout->addWidget(list);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(texts.text(texts::kAssignOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(texts.text(texts::kAssignCancel));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A double-click or Enter on a row accepts like OK, taking whatever rows are selected at that
    // moment.
    QObject::connect(list, &QTreeWidget::itemActivated, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.resize(420, 360);

    std::vector<data_map::VariableBytes> chosen;
    // Cancel, Escape and the close box give an empty result, and so does OK with nothing selected.
    if (dialog.exec() != QDialog::Accepted)
        return chosen;
    for (int at = 0; at < list->topLevelItemCount(); ++at) {
        if (list->topLevelItem(at)->isSelected())
            chosen.push_back(variables[static_cast<std::size_t>(at)]);
    }
    return chosen;
}

}  // namespace tessellor::ui
