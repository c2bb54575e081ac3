#include "ui/box_messenger.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

#include "base/identity.h"
#include "text/text_indices.h"

namespace tessellor::ui {
namespace {

// The program's title, as the main window shows it.
QString caption() {
    return QString::fromLatin1(identity::kMainWindowTitle);
}

// A Yes / No question in the language shown; `No` is the default and Escape's answer when a Yes
// would lose work.
bool ask(QWidget* parent, const Message& message, QMessageBox::StandardButton defaultAnswer) {
    QMessageBox box(QMessageBox::Question, caption(), message.render(),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(Message(texts::kAnswerYes).render());
    box.button(QMessageBox::No)->setText(Message(texts::kAnswerNo).render());
    box.setDefaultButton(defaultAnswer);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// Qt's file dialog opens at 624 x 412, too narrow for its columns in most languages: it opens
// larger, within the screen, the columns after the name as wide as their contents and captions.
void fitFileDialog(QFileDialog& dialog) {
    QSize size(900, 560);
    if (const QScreen* screen = dialog.screen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    dialog.resize(size);
    if (auto* details = dialog.findChild<QTreeView*>()) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int section = 1; section < header->count(); ++section)
            header->setSectionResizeMode(section, QHeaderView::ResizeToContents);
    }
}

}  // namespace

void BoxMessenger::error(const Message& message) {
    QMessageBox::critical(parent_, caption(), message.render());
}

void BoxMessenger::warning(const Message& message) {
    QMessageBox::warning(parent_, caption(), message.render());
}

void BoxMessenger::information(const Message& message) {
    QMessageBox::information(parent_, caption(), message.render());
}

bool BoxMessenger::question(const Message& message) {
    return ask(parent_, message, QMessageBox::Yes);
}

bool BoxMessenger::confirmLoss(const Message& message) {
    return ask(parent_, message, QMessageBox::No);
}

QString BoxMessenger::saveFileName(const SaveRequest& request) {
    QFileDialog dialog(parent_, request.title, request.folder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // Overwriting is each command's own question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    fitFileDialog(dialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString BoxMessenger::openFileName(const OpenRequest& request) {
    QFileDialog dialog(parent_, request.title, request.folder, request.filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    fitFileDialog(dialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace tessellor::ui
