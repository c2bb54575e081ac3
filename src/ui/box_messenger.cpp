#include "ui/box_messenger.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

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
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString BoxMessenger::openFileName(const SaveRequest& request) {
    return QFileDialog::getOpenFileName(parent_, request.title, request.folder, request.filter);
}

}  // namespace tessellor::ui
