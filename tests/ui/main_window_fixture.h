#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "support/scoped_state.h"
#include "support/scripted_messenger.h"
#include "support/widget_application.h"
#include "ui/main_window.h"

namespace tessellor::testing {

// A main window over a program folder of its own. Dialogs it shows run through `script`
// instead of a modal loop: the dialog is shown, the script fills and confirms it, and its
// result goes back to the window. The language its start-up shows is the test's alone.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        widgetApplication();
        ASSERT_TRUE(home_.isValid());
        qputenv("TESSELLOR_HOME", home_.path().toUtf8());
    }
    void TearDown() override {
        window.reset();
        qunsetenv("TESSELLOR_HOME");
    }

    QString path(const QString& relative) const { return QDir(home_.path()).filePath(relative); }
    void makeFolder(const QString& relative) { ASSERT_TRUE(QDir().mkpath(path(relative))); }
    void writeFile(const QString& relative, const QByteArray& bytes);
    void writeSettings(const QByteArray& innerXml) {
        writeFile(QStringLiteral("Tessellor.xml"),
                  "<Conf_Settings>" + innerXml + "</Conf_Settings>");
    }

    // Runs the start-up: creates the window and its dialogs.
    ui::MainWindow& start();

    template <typename W = QWidget>
    W* find(QObject* parent, const char* name) const {
        auto* widget = parent->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void click(const char* buttonName) { find<QAbstractButton>(window.get(), buttonName)->click(); }
    QString activeLine(int line) const;
    static QString text(int index);

    ScriptedMessenger messenger;
    std::unique_ptr<ui::MainWindow> window;
    std::function<void(QDialog&)> script;
    QStringList shownDialogs;

  private:
    QTemporaryDir home_;
    ScopedUiTexts textsBefore_;
};

}  // namespace tessellor::testing
