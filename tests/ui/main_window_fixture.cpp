/*
 * Implements the fixture's file writing, window start-up and label lookups. start() has to come
 * after any files the start-up should read. It wires a dialog runner that shows each dialog, lets
 * `script` act on it and hides it again.
 */
#include "main_window_fixture.h"

#include <QFile>

#include "text/text_table.h"

namespace tessellor::testing {

void MainWindowTest::writeFile(const QString& relative, const QByteArray& bytes) {
    QFile file(path(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

ui::MainWindow& MainWindowTest::start() {
    window = std::make_unique<ui::MainWindow>(messenger, home_.path());
    window->setDialogRunner([this](QDialog& dialog) {
        shownDialogs << dialog.objectName();
        // The result is preset to Rejected, so a dialog the script leaves unconfirmed reads as
        // cancelled.
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        if (script)
            script(dialog);
        const int result = dialog.result();
        dialog.hide();
        return result;
    });
    window->show();
    return *window;
}

QString MainWindowTest::activeLine(int line) const {
    const QByteArray name = "L_Active_Conf" + QByteArray::number(line);
    return find<QLabel>(window.get(), name.constData())->text();
}

QString MainWindowTest::text(int index) {
    return uiTexts().text(index);
}

}  // namespace tessellor::testing
