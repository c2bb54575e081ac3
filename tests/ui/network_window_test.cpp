/*
 * Tests the CANopen network window opened from the main window. It covers the device and row
 * lists, the warnings, keyboard editing of a device with the prompts and the messenger answering,
 * adding a device through the PDO editor, and, for each translated language, that every text fits
 * and each mnemonic is unique. The fixture builds the project "Line" in a fresh program folder.
 * importDevices() fills that project through the command-line tool, and openNetwork() installs a
 * script that hands the window its prompts and runs a check while the window is shown. cutShort()
 * measures the shown texts against the room their widgets give them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <set>

#include "app/program_settings.h"
#include "main_window_fixture.h"
#include "project/network_file.h"
#include "project/network_texts.h"
#include "support/general_parameters_file.h"
#include "support/qt_printers.h"
#include "support/run_cli.h"
#include "ui/network_dialog.h"

namespace tessellor::ui {
namespace {

// These are the language files the build ships; SetUp copies them into each test's LANGUAGE
// folder.
const QDir kLanguagesShipped(QStringLiteral(TESSELLOR_LANGUAGE_DIR));

// The cells of each entry of a list, joined by "|".
QStringList entriesOf(const QTreeWidget* list) {
    QStringList entries;
    for (int at = 0; at < list->topLevelItemCount(); ++at) {
        QStringList cells;
        // Every column is read, so an empty cell still leaves its separator, as in "Drive
        // D12||eds_drive_d12.eds".
        for (int column = 0; column < list->columnCount(); ++column)
            cells << list->topLevelItem(at)->text(column);
        entries << cells.join(u'|');
    }
    return entries;
}

// The configuration "Line" in a program folder that ships the languages: the drive "D1" at
// node 2 (its TPDO1 and its Statusword, the frame's Dimension one byte short) and the I/O
// module at node 3 (its TPDO1 and RPDO1), imported by the command-line tool.
class NetworkWindowTest : public testing::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Copying every shipped language lets chooseLanguage() name any of them.
        makeFolder(QStringLiteral("LANGUAGE"));
        for (const QString& name : kLanguagesShipped.entryList(QDir::Files))
            QFile::copy(kLanguagesShipped.filePath(name), path(QStringLiteral("LANGUAGE/") + name));
        // This creates the project folder, with its bin folder and a default ParGen.xml, that the
        // settings below point at.
        makeFolder(QStringLiteral("PROJECTS/Line/bin"));
        writeFile(QStringLiteral("PROJECTS/Line/ParGen.xml"), testing::kDefaultParGen);
        // English is written here; a parameterised test writes its own language before it calls
        // start().
        chooseLanguage(QStringLiteral("English"));
    }

    // Rewrites the whole settings file with Line as the project and the given language; it has to
    // run before start() for the start-up to read it.
    void chooseLanguage(const QString& language) {
        ProgramSettings settings;
        settings.projectName = QStringLiteral("Line");
        settings.language = language;
        ASSERT_TRUE(Save_Setting(settings, path(QStringLiteral("Tessellor.xml"))).ok());
    }

    void importDevices() {
        const QString project = path(QStringLiteral("PROJECTS/Line"));
        // Each import must exit with status 0; otherwise the tool's error output is printed with
        // the failure.
        for (const QStringList& arguments :
             {QStringList{"import", project, TESSELLOR_FIXTURES "/eds_drive_d12.eds", "--node", "2",
                          "--prefix", "D1", "--pdo", "TPDO1", "--sdo", "0x6041"},
              QStringList{"import", project, TESSELLOR_FIXTURES "/eds_io_module_m8.eds", "--node",
                          "3", "--pdo", "TPDO1,RPDO1"}}) {
            const testing::CliResult imported = testing::runCli(arguments);
            ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
        }
        QFile pdos(path(QStringLiteral("PROJECTS/Line/PDO_CANopen.xml")));
        ASSERT_TRUE(pdos.open(QIODevice::ReadOnly));
        // Each Dimension="7" becomes 6; the one warning checked later comes from this.
        writeFile(QStringLiteral("PROJECTS/Line/PDO_CANopen.xml"),
                  pdos.readAll().replace(R"(Dimension="7")", R"(Dimension="6")"));
    }

    // Opens the Network window from the main window; `check` runs on it while it is shown.
    void openNetwork(const std::function<void(TFNetwork&)>& check) {
        // The runner calls this for every dialog shown. The network window gets the prompts and
        // the check, and any other dialog it opens goes to editorScript. Neither accepts the
        // dialog, so each one returns Rejected unless a script changes the result.
        script = [this, check](QDialog& dialog) {
            if (auto* network = qobject_cast<TFNetwork*>(&dialog)) {
                network->setPrompts(prompts);
                check(*network);
            } else if (editorScript) {
                editorScript(dialog);
            }
        };
        // The runner is synchronous, so by the time click() returns the check has run and the
        // window is hidden again.
        click("Btn_Network");
    }

    // These answer the window's input prompts; tests set them before opening the window.
    TFNetwork::Prompts prompts;
    // This runs for dialogs other than the network window, such as the PDO editor that Add opens.
    std::function<void(QDialog&)> editorScript;
};

TEST_F(NetworkWindowTest, ListsTheDevicesTheirRowsAndWarningsAndChangesThemFromTheKeyboard) {
    importDevices();
    start();
    QStringList asked;
    // Each prompt records what it was asked and answers at once: the new name Axis, node ID 5, and
    // KeepRows on removal.
    prompts.name = [&](const Message& prompt, const QString& name) -> std::optional<QString> {
        asked << prompt.render() + u' ' + name;
        return QStringLiteral("Axis");
    };
    prompts.nodeId = [&](const Message& prompt, int node) -> std::optional<int> {
        asked << prompt.render() + u' ' + QString::number(node);
        return 5;
    };
    prompts.removeRows = [&](const Message& question) {
        asked << question.render();
        return TFNetwork::RowsAnswer::KeepRows;
    };
    openNetwork([&](TFNetwork& network) {
        EXPECT_EQ(find<QLabel>(&network, "L_Converter")->text(),
                  "The converter: node 1, bit rate 250K");
        EXPECT_FALSE(find<QLabel>(&network, "L_Note")->isVisible());
        auto* devices = find<QTreeWidget>(&network, "LV_Devices");
        EXPECT_EQ(entriesOf(devices),
                  QStringList({"2|D1|Example Motion|Drive D12||eds_drive_d12.eds",
                               "3|IO Module M8|Example IO|IO Module M8||eds_io_module_m8.eds"}));
        // The device list has the focus, so the key clicks below reach it.
        EXPECT_EQ(network.focusWidget(), devices);
        auto* rows = find<QTreeWidget>(&network, "LV_Rows");
        EXPECT_EQ(entriesOf(rows),
                  QStringList({"PDO_CANopen.xml|Receive_PDO|1|0x182|TPDO1",
                               "SDO_Client_CANopen.xml|SDO_Read|1|0x6041:00|Statusword"}));
        auto* warnings = find<QListWidget>(&network, "LB_Warnings");
        ASSERT_EQ(warnings->count(), 1);
        EXPECT_TRUE(warnings->item(0)->text().startsWith(
            "PDO_CANopen.xml: section Receive_PDO, row 1: the COB-ID 0x182 carries 6 bytes"))
            << warnings->item(0)->text().toStdString();

        // Down selects node 3. The row list and the warnings follow the selection, and node 3's
        // frames carry no warning.
        QTest::keyClick(devices, Qt::Key_Down);
        EXPECT_EQ(network.currentNode(), 3);
        EXPECT_EQ(entriesOf(rows), QStringList({"PDO_CANopen.xml|Receive_PDO|2|0x183|TPDO1",
                                                "PDO_CANopen.xml|Transmit_PDO|1|0x203|RPDO1"}));
        EXPECT_EQ(warnings->count(), 0);
        // Back to node 2, so that Enter, the node ID button and Delete act on the drive.
        QTest::keyClick(devices, Qt::Key_Up);

        // Enter renames; the node ID asks once, saying how many rows follow it.
        QTest::keyClick(devices, Qt::Key_Return);
        EXPECT_EQ(entriesOf(devices).value(0),
                  "2|Axis|Example Motion|Drive D12||eds_drive_d12.eds");
        // This confirms the question the window asks through the messenger after the node ID
        // prompt.
        messenger.answers = {true};
        find<QPushButton>(&network, "Btn_Node_Id")->click();
        ASSERT_EQ(messenger.shown.size(), 1u);
        EXPECT_EQ(messenger.shown[0].message.render(),
                  "Change the node ID of Axis (node 2) to 5?\n"
                  "Rows of the PDO and SDO client tables that change with it: 2");
        EXPECT_EQ(network.currentNode(), 5);
        // The PDO row's COB-ID moves from 0x182 to 0x185 with the node; the SDO row text stays as
        // it was.
        EXPECT_EQ(entriesOf(rows),
                  QStringList({"PDO_CANopen.xml|Receive_PDO|1|0x185|TPDO1",
                               "SDO_Client_CANopen.xml|SDO_Read|1|0x6041:00|Statusword"}));

        // Delete names the rows that talk to the device; No keeps them.
        QTest::keyClick(devices, Qt::Key_Delete);
        EXPECT_EQ(entriesOf(devices),
                  QStringList{"3|IO Module M8|Example IO|IO Module M8||eds_io_module_m8.eds"});
    });
    // These are the three prompts in order; the node ID confirmation went through the messenger,
    // not the prompts.
    EXPECT_EQ(asked,
              QStringList({"New name of D1 (node 2): D1", "New node ID of Axis (node 2): 2",
                           "Remove Axis (node 5) from the network?\n\n"
                           "These rows of the PDO and SDO client tables talk to it:\n"
                           "Receive_PDO row 1: 0x185\nSDO_Read row 1: 0x6041:00\n\n"
                           "Remove these rows too? No keeps them; Cancel removes nothing."}));
    // The network file on disk keeps only the module, while KeepRows left the moved PDO row in
    // PDO_CANopen.xml.
    const Result<std::vector<KeptDevice>> kept =
        readNetwork(path(QStringLiteral("PROJECTS/Line/CANopen_Network.xml")));
    ASSERT_TRUE(kept.ok());
    ASSERT_EQ(kept->size(), 1u);
    QFile pdos(path(QStringLiteral("PROJECTS/Line/PDO_CANopen.xml")));
    ASSERT_TRUE(pdos.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdos.readAll().contains(R"(COB-ID="0x185")"));
}

// Without a network file the window shows the converter and says that no device is kept; Add
// opens the PDO editor, whose OK keeps the device the import read.
TEST_F(NetworkWindowTest, AProjectWithoutDevicesOffersTheImportAndShowsWhatItKept) {
    start();
    // While the PDO editor is shown, this writes a network file with one valve at node 4, whose
    // DeviceInfo supplies the vendor, product and revision.
    editorScript = [&](QDialog&) {
        writeFile(QStringLiteral("PROJECTS/Line/CANopen_Network.xml"),
                  networkBytes({{4, "V3", "valve.eds",
                                 "[DeviceInfo]\nVendorName=Example\nProductName=Valve V3\n"
                                 "RevisionNumber=7\n[2000]\nParameterName=Pressure\n"
                                 "DataType=0x0006\nAccessType=ro\n"}}));
    };
    openNetwork([&](TFNetwork& network) {
        EXPECT_EQ(find<QLabel>(&network, "L_Converter")->text(),
                  "The converter: node 1, bit rate 250K");
        EXPECT_EQ(find<QLabel>(&network, "L_Note")->text(), text(texts::kNetNoDevice));
        // With no device to act on, these buttons start disabled.
        for (const char* name : {"Btn_Rename", "Btn_Node_Id", "Btn_Remove"})
            EXPECT_FALSE(find<QPushButton>(&network, name)->isEnabled()) << name;
        find<QPushButton>(&network, "Btn_Add")->click();
        // After the editor closes, the window lists the device from the file written while the
        // editor was shown, and the note hides.
        EXPECT_EQ(entriesOf(find<QTreeWidget>(&network, "LV_Devices")),
                  QStringList{"4|V3|Example|Valve V3|7|valve.eds"});
        EXPECT_FALSE(find<QLabel>(&network, "L_Note")->isVisible());
        EXPECT_TRUE(find<QPushButton>(&network, "Btn_Remove")->isEnabled());
    });
    // The editor, opened from inside the network window, is recorded after it.
    EXPECT_EQ(shownDialogs, QStringList({"TFNetwork", "TFSet_PDO_Access"}));
}

// A text its control cannot show whole.
struct CutShort {
    // The object name of the widget the text is measured against.
    QString control;
    QString text;
    // The pixels the text takes: width or height, as the check needs.
    int needed;
    // The pixels the widget gives the text, in the same direction.
    int room;
};

// Returns the width in pixels of the widest line of `text` in the widget's font.
int widthOnScreen(const QWidget& widget, QString text) {
    // Each "&" not followed by another "&" is dropped, so "&Add" measures as "Add" and "&&" as a
    // single "&".
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, widget.fontMetrics().horizontalAdvance(line));
    return widest;
}

// The labels, buttons, column captions, lists and warnings of `window` that are cut short, as
// tests/ui/text_fit_test.cpp measures them.
std::vector<CutShort> cutShort(QWidget& window) {
    std::vector<CutShort> found;
    // A finding is recorded only when needed exceeds room; an exact fit passes.
    const auto check = [&](const QWidget& widget, const QString& text, int needed, int room) {
        if (needed > room)
            found.push_back({widget.objectName(), text, needed, room});
    };
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Hidden widgets, such as a note that is not shown, are skipped.
        if (!widget->isVisibleTo(&window))
            continue;
        if (const auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            const QRect room = label->contentsRect();
            // Wrapping labels are judged by the height they need at their width, other labels by
            // the width of their widest line.
            if (label->wordWrap())
                check(*label, label->text(), label->heightForWidth(room.width()), room.height());
            else
                check(*label, label->text(), widthOnScreen(*label, label->text()), room.width());
        } else if (const auto* button = qobject_cast<QPushButton*>(widget)) {
            const QStyle* style = button->style();
            // A button needs its text width plus the style's button margin and a frame width on
            // each side.
            check(*button, button->text(),
                  widthOnScreen(*button, button->text()) +
                      style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                      2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button),
                  button->width());
        } else if (const auto* header = qobject_cast<QHeaderView*>(widget);
                   header && header->orientation() == Qt::Horizontal) {
            for (int section = 0; section < header->count(); ++section) {
                const QString caption =
                    header->model()->headerData(section, Qt::Horizontal).toString();
                // Captions are charged to the header's parent list, with 4 pixels added to the
                // text width.
                check(*header->parentWidget(), caption, widthOnScreen(*header, caption) + 4,
                      header->sectionSize(section));
            }
        } else if (auto* list = qobject_cast<QTreeView*>(widget)) {
            // A horizontal scroll range above zero means the columns together are wider than the
            // viewport.
            check(*list, QStringLiteral("(columns)"),
                  list->viewport()->width() + list->horizontalScrollBar()->maximum(),
                  list->viewport()->width());
            for (int column = 0; column < list->header()->count(); ++column)
                check(*list, QString::number(column),
                      static_cast<QAbstractItemView*>(list)->sizeHintForColumn(column),
                      list->columnWidth(column));
        } else if (const auto* warnings = qobject_cast<QListWidget*>(widget)) {
            // A warning runs onto as many lines as it needs, all shown.
            for (int at = 0; at < warnings->count(); ++at) {
                const QRect shown = warnings->visualItemRect(warnings->item(at));
                // This is the height the text needs when wrapped at the item's width less 4
                // pixels; the item's right edge must also stay inside the viewport.
                const QRect needed = warnings->fontMetrics().boundingRect(
                    QRect(0, 0, shown.width() - 4, 0), Qt::TextWordWrap,
                    warnings->item(at)->text());
                check(*warnings, warnings->item(at)->text(), needed.height(), shown.height());
                check(*warnings, warnings->item(at)->text(), shown.right(),
                      warnings->viewport()->width());
            }
        }
    }
    return found;
}

// Parameterised by a language name, which chooseLanguage() writes before start().
class NetworkWindowTexts : public NetworkWindowTest,
                           public ::testing::WithParamInterface<const char*> {
  protected:
    void expectWhole(TFNetwork& network) {
        // Lets pending layout and resize events run before any size is read.
        QApplication::processEvents();
        // The window must open at its minimum size, so the checks measure its smallest layout.
        EXPECT_EQ(network.size(), network.minimumSize());
        // The title must differ from the English one, which shows that the chosen language was
        // applied.
        EXPECT_NE(network.windowTitle(), "CANopen Network");
        for (const CutShort& cut : cutShort(network))
            ADD_FAILURE() << GetParam() << ": " << cut.control.toStdString() << " cuts \""
                          << cut.text.toStdString() << "\" (" << cut.needed << " for " << cut.room
                          << ")";
    }
};

// At the size it opens at, without a device and with a device, its rows and its warning shown,
// the window shows every text whole; each letter after an "&" leads to one control only.
TEST_P(NetworkWindowTexts, FitAtTheDefaultSizeWithOneControlForEachMnemonic) {
    chooseLanguage(QString::fromLatin1(GetParam()));
    start();
    openNetwork([&](TFNetwork& network) {
        // There are no devices yet, so the note is shown and must fit too.
        EXPECT_TRUE(find<QLabel>(&network, "L_Note")->isVisible());
        expectWhole(network);
    });
    // The devices are imported while the main window is up; the second opening reads the new
    // files.
    importDevices();
    openNetwork([&](TFNetwork& network) {
        EXPECT_EQ(find<QListWidget>(&network, "LB_Warnings")->count(), 1);
        expectWhole(network);
        std::set<int> mnemonics;
        for (const QWidget* widget : network.findChildren<QWidget*>()) {
            QString caption;
            // Buttons, and labels that have a buddy, carry mnemonics; a label without a buddy has
            // no control to lead to.
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
                caption = button->text();
            else if (const auto* label = qobject_cast<const QLabel*>(widget);
                     label && label->buddy())
                caption = label->text();
            // This yields Alt plus the letter after a single "&", or an empty sequence when there
            // is none.
            const QKeySequence key = QKeySequence::mnemonic(caption);
            if (!key.isEmpty()) {
                // insert returns false for a letter that another control has already taken.
                EXPECT_TRUE(mnemonics.insert(key[0].toCombined()).second)
                    << GetParam() << ": " << caption.toStdString();
            }
        }
        // Seven controls in all carry a mnemonic.
        EXPECT_EQ(mnemonics.size(), 7u);
    });
    // Each call to openNetwork shows the window once.
    EXPECT_EQ(shownDialogs, QStringList({"TFNetwork", "TFNetwork"}));
}

// German and Italian, each running the whole test.
INSTANTIATE_TEST_SUITE_P(Translated, NetworkWindowTexts, ::testing::Values("German", "Italian"));

}  // namespace
}  // namespace tessellor::ui
