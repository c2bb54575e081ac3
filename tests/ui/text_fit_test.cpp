#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <map>

#include "app/program_folder.h"
#include "app/program_settings.h"
#include "main_window_fixture.h"
#include "map/data_map.h"
#include "map/map_report.h"
#include "map/map_texts.h"
#include "program/qt_translations.h"
#include "support/qt_printers.h"
#include "text/silent_messenger.h"
#include "text/text_table.h"
#include "ui/box_messenger.h"
#include "ui/data_map_dialog.h"
#include "ui/eds_pickers.h"
#include "ui/general_parameters_dialog.h"
#include "ui/picture_button.h"
#include "ui/table_editor_dialog.h"

namespace tessellor::ui {
namespace {

const QDir kShippedLanguages(QStringLiteral(TESSELLOR_LANGUAGE_DIR));

// A text that its control cannot show whole.
struct Clipped {
    QString control;
    QString text;
    int needed;
    int room;
};

// Width of a text as written on `widget`: the widest line, without the "&" of a mnemonic.
int textWidth(const QWidget& widget, QString text) {
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, widget.fontMetrics().horizontalAdvance(line));
    return widest;
}

int metric(const QWidget& widget, QStyle::PixelMetric which) {
    return widget.style()->pixelMetric(which, nullptr, &widget);
}

void checkLabel(const QLabel& label, std::vector<Clipped>& found) {
    if (label.text().isEmpty())
        return;
    const QRect room = label.contentsRect();
    if (label.wordWrap()) {
        const int needed = label.heightForWidth(room.width());
        if (needed > room.height())
            found.push_back({label.objectName(), label.text(), needed, room.height()});
        return;
    }
    QString shown = label.text();
    if (Qt::mightBeRichText(shown) || label.textFormat() == Qt::RichText) {
        QTextDocument document;
        document.setHtml(shown);
        shown = document.toPlainText();
    }
    const int needed = textWidth(label, shown);
    const int width = room.width() - 2 * label.margin() - std::max(0, label.indent());
    if (needed > width)
        found.push_back({label.objectName(), label.text(), needed, width});
}

void checkButton(const QAbstractButton& button, std::vector<Clipped>& found) {
    if (button.text().isEmpty())
        return;
    int needed = 0;
    int room = button.width();
    if (const auto* picture = qobject_cast<const PictureButton*>(&button)) {
        needed = textWidth(button, button.text());
        room = picture->captionRect().width();
    } else if (qobject_cast<const QPushButton*>(&button)) {
        const int icon = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
        needed = textWidth(button, button.text()) + icon + metric(button, QStyle::PM_ButtonMargin) +
                 2 * metric(button, QStyle::PM_DefaultFrameWidth);
    } else {
        needed = button.sizeHint().width();
    }
    if (needed > room)
        found.push_back({button.objectName(), button.text(), needed, room});
}

void checkTabs(const QTabBar& tabs, std::vector<Clipped>& found) {
    for (int tab = 0; tab < tabs.count(); ++tab) {
        const int needed =
            textWidth(tabs, tabs.tabText(tab)) + metric(tabs, QStyle::PM_TabBarTabHSpace);
        if (needed > tabs.tabRect(tab).width())
            found.push_back({tabs.parentWidget()->objectName(), tabs.tabText(tab), needed,
                             tabs.tabRect(tab).width()});
        // A tab beyond the bar's end is hidden behind its scroll buttons.
        else if (tabs.tabRect(tab).right() >= tabs.width())
            found.push_back({tabs.parentWidget()->objectName(), tabs.tabText(tab),
                             tabs.tabRect(tab).right() + 1, tabs.width()});
    }
}

void checkHeader(const QHeaderView& header, std::vector<Clipped>& found) {
    if (header.orientation() != Qt::Horizontal || !header.model())
        return;
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section))
            continue;
        const QString text = header.model()->headerData(section, Qt::Horizontal).toString();
        // A caption is centred and never cut short with "…": two pixels either side keep it
        // clear of the section's borders.
        const int needed = textWidth(header, text) + 4;
        if (needed > header.sectionSize(section))
            found.push_back(
                {header.parentWidget()->objectName(), text, needed, header.sectionSize(section)});
    }
}

// A table or a detail view whose columns do not all show: it scrolls sideways.
void checkColumns(const QAbstractItemView& table, std::vector<Clipped>& found) {
    const QScrollBar* sideways = table.horizontalScrollBar();
    if (sideways->maximum() > 0) {
        found.push_back({table.objectName(), QStringLiteral("(columns)"),
                         table.viewport()->width() + sideways->maximum(),
                         table.viewport()->width()});
    }
}

// A detail view (the file dialog's) shows every column whole, its entries' texts whole too.
void checkDetails(const QTreeView& details, std::vector<Clipped>& found) {
    checkColumns(details, found);
    for (int column = 0; column < details.header()->count(); ++column) {
        const int needed = static_cast<const QAbstractItemView&>(details).sizeHintForColumn(column);
        if (needed > details.columnWidth(column)) {
            found.push_back({details.objectName(),
                             details.model()->headerData(column, Qt::Horizontal).toString(), needed,
                             details.columnWidth(column)});
        }
    }
}

// Every caption, label, check box, tab and column header of `window` that is cut short.
std::vector<Clipped> clippedTexts(QWidget& window) {
    std::vector<Clipped> found;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        if (const auto* label = qobject_cast<QLabel*>(widget))
            checkLabel(*label, found);
        else if (const auto* button = qobject_cast<QAbstractButton*>(widget))
            checkButton(*button, found);
        else if (const auto* tabs = qobject_cast<QTabBar*>(widget))
            checkTabs(*tabs, found);
        else if (const auto* header = qobject_cast<QHeaderView*>(widget))
            checkHeader(*header, found);
        else if (const auto* table = qobject_cast<QTableView*>(widget))
            checkColumns(*table, found);
        else if (const auto* details = qobject_cast<QTreeView*>(widget))
            checkDetails(*details, found);
        else if (const auto* box = qobject_cast<QGroupBox*>(widget)) {
            const int needed = textWidth(*box, box->title()) + 16;
            if (needed > box->width())
                found.push_back({box->objectName(), box->title(), needed, box->width()});
        }
    }
    return found;
}

class TextFitTest : public testing::MainWindowTest, public ::testing::WithParamInterface<QString> {
  protected:
    // A program folder with the shipped languages and `project` open in `language`.
    void prepare(const QString& language, const QString& project) {
        makeFolder(QStringLiteral("LANGUAGE"));
        for (const QString& name : kShippedLanguages.entryList(QDir::Files))
            QFile::copy(kShippedLanguages.filePath(name), path(QStringLiteral("LANGUAGE/") + name));
        makeFolder(QStringLiteral("PROJECTS/Sample/bin"));
        ProgramSettings settings;
        settings.projectName = project;
        settings.language = language;
        ASSERT_TRUE(Save_Setting(settings, path(QStringLiteral("Tessellor.xml"))).ok());
    }
    // Every page of every tab control is looked at.
    void expectWhole(QWidget& window) {
        window.show();
        QApplication::processEvents();
        std::vector<Clipped> found = clippedTexts(window);
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
            for (int page = 1; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                QApplication::processEvents();
                for (const Clipped& clipped : clippedTexts(*tabs->currentWidget()))
                    found.push_back(clipped);
            }
            tabs->setCurrentIndex(0);
        }
        for (const Clipped& clipped : found)
            ADD_FAILURE() << GetParam().toStdString() << ": " << window.objectName().toStdString()
                          << " / " << clipped.control.toStdString() << " cuts \""
                          << clipped.text.toStdString() << "\" (" << clipped.needed
                          << " pixels wide, room for " << clipped.room << ")";
    }
};

TEST_P(TextFitTest, TheMainWindowWithoutAConfigurationAndItsUpdateLinkShowTheirTextsWhole) {
    prepare(GetParam(), QString());
    MainWindow& main = start();
    find<QLabel>(&main, "LL_Update")->show();
    expectWhole(main);
}

// A configuration name too long for its line ends in "…" and shows whole in its hint.
TEST_P(TextFitTest, ALongConfigurationNameEndsInAnEllipsisAndShowsWholeInItsHint) {
    const QString name =
        QStringLiteral("Packaging line 3, hall B, second shift, with conveyors and palletiser");
    prepare(GetParam(), name);
    makeFolder(QStringLiteral("PROJECTS/") + name);
    MainWindow& main = start();
    expectWhole(main);
    const auto* line = find<QLabel>(&main, "L_Active_Conf2");
    EXPECT_TRUE(line->text().endsWith(QChar(0x2026))) << line->text().toStdString();
    EXPECT_EQ(line->toolTip(), name);
}

TEST_P(TextFitTest, EveryWindowShowsEveryTextWhole) {
    prepare(GetParam(), QStringLiteral("Sample"));
    MainWindow& main = start();
    expectWhole(main);
    for (QDialog* dialog : main.dialogs()) {
        if (auto* editor = qobject_cast<TableEditorDialog*>(dialog))
            editor->FormShow(main.store().files());
        if (auto* parameters = qobject_cast<TFParGen*>(dialog))
            parameters->FormShow(main.store().files());
        if (auto* map = qobject_cast<TFDataMap*>(dialog))
            map->FormShow(main.store().files());
        expectWhole(*dialog);
        dialog->hide();
    }
}

// Where each of `entries` falls in the word-wrapped rich text of `label`, laid out as the label
// lays it out: one that starts on one line and ends on another, or that runs past the label's
// right edge, is a failure.
void expectEntriesWhole(const QLabel& label, const QStringList& entries) {
    QTextDocument document;
    document.setDefaultFont(label.font());
    document.setHtml(label.text());
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setMargin(0);
    document.rootFrame()->setFrameFormat(frame);
    QTextOption wrapped = document.defaultTextOption();
    wrapped.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(wrapped);
    const int width = label.contentsRect().width() - 2 * label.margin();
    document.setTextWidth(width);
    document.size();  // lays the text out
    for (const QString& entry : entries) {
        bool seen = false;
        for (QTextBlock block = document.begin(); block.isValid() && !seen; block = block.next()) {
            // The text as read: joiners dropped, a non-breaking blank read as a blank.
            QString read;
            std::vector<int> at;
            for (int place = 0; place < block.text().size(); ++place) {
                const QChar shown = block.text()[place];
                if (shown == QChar(0x2060))
                    continue;
                read += shown == QChar::Nbsp ? QChar(u' ') : shown;
                at.push_back(place);
            }
            const int start = read.indexOf(entry);
            if (start < 0)
                continue;
            seen = true;
            const int first = at[static_cast<std::size_t>(start)];
            const int last = at[static_cast<std::size_t>(start + entry.size() - 1)];
            const QTextLine line = block.layout()->lineForTextPosition(first);
            EXPECT_EQ(line.lineNumber(), block.layout()->lineForTextPosition(last).lineNumber())
                << entry.toStdString() << " breaks onto a further line";
            EXPECT_LE(line.cursorToX(last + 1), width)
                << entry.toStdString() << " runs past the label's edge";
        }
        EXPECT_TRUE(seen) << entry.toStdString() << " is missing from "
                          << label.text().toStdString();
    }
}

// The legend of the Data Map at the window's size as opened: it may run onto further lines, but
// only between its entries, each of which (its mark and its words) shows whole.
TEST_P(TextFitTest, TheDataMapLegendRunsOnOnlyBetweenItsEntries) {
    prepare(GetParam(), QStringLiteral("Sample"));
    MainWindow& main = start();
    auto* map = main.findChild<TFDataMap*>();
    ASSERT_NE(map, nullptr);
    map->FormShow(main.store().files());
    map->show();
    QApplication::processEvents();
    QStringList entries;
    for (const data_map::Kind kind : data_map::kKinds)
        entries << QStringLiteral("\u25A0 ") + text(data_map::kindTitle(kind));
    entries << QStringLiteral("\u25A1 ") + text(texts::kMapLegendUnused)
            << QStringLiteral("\u2715 ") + text(texts::kMapLegendConflict)
            << QStringLiteral("\u2022 ") + text(texts::kMapLegendUnfed)
            << text(texts::kMapLegendHalves);
    expectEntriesWhole(*find<QLabel>(map, "L_Legend"), entries);
}

// The pickers of a device file, as they open before a file is chosen.
TEST_P(TextFitTest, TheDeviceFilePickersShowTheirTextsWhole) {
    prepare(GetParam(), QStringLiteral("Sample"));
    start();
    SilentMessenger silent;
    PdoEditor pdos;
    TFImport_EDS_PDO pdoPicker(pdos, silent);
    expectWhole(pdoPicker);
    SdoClientEditor requests;
    TFImport_EDS_SDO requestPicker(requests, silent);
    expectWhole(requestPicker);
}

// Qt's file dialog, as the save dialogs of EDS and ESI open it: its texts and its detail view's
// columns whole, in the language shown.
TEST_P(TextFitTest, TheSaveDialogShowsItsTextsAndColumnsWhole) {
    prepare(GetParam(), QStringLiteral("Sample"));
    MainWindow& main = start();
    ui::BoxMessenger boxes(&main);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog) {
            seen = true;
            dialog->setViewMode(QFileDialog::Detail);
            // The folder's entries are read in the background.
            const auto* details = dialog->findChild<QTreeView*>();
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return details->model()->rowCount(details->rootIndex()) > 0; }));
            expectWhole(*dialog);
            dialog->reject();
        }
    });
    boxes.saveFileName({QStringLiteral("Save"), path(QString()), {}, "EDS (*.eds)", "eds"});
    EXPECT_TRUE(seen);
}

// Every text a user can see or hover in `window`, by control: captions, hints, tabs, column
// captions.
std::map<QString, QStringList> textsOf(QWidget& window) {
    std::map<QString, QStringList> texts;
    texts[window.objectName()] << window.windowTitle();
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->window() != &window)
            continue;
        QStringList& shown = texts[widget->objectName()];
        shown << widget->toolTip();
        if (const auto* label = qobject_cast<QLabel*>(widget))
            shown << label->text();
        else if (const auto* button = qobject_cast<QAbstractButton*>(widget))
            shown << button->text();
        else if (const auto* box = qobject_cast<QGroupBox*>(widget))
            shown << box->title();
        else if (const auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                shown << tabs->tabText(tab);
        } else if (const auto* header = qobject_cast<QHeaderView*>(widget);
                   header && header->model()) {
            for (int section = 0; section < header->count(); ++section)
                shown << header->model()->headerData(section, header->orientation()).toString();
        }
    }
    return texts;
}

// The texts of the main window and of every dialog, each shown once (so built) first.
std::map<QString, std::map<QString, QStringList>> textsOfEveryWindow(MainWindow& main) {
    std::map<QString, std::map<QString, QStringList>> texts;
    texts[main.objectName()] = textsOf(main);
    for (QDialog* dialog : main.dialogs()) {
        dialog->show();
        QApplication::processEvents();
        texts[dialog->objectName()] = textsOf(*dialog);
        dialog->hide();
    }
    return texts;
}

// A language chosen while the program runs reaches every text of every window already built,
// as if the program had started in it.
TEST_P(TextFitTest, ALanguageChosenWhileRunningReachesEveryText) {
    prepare(GetParam(), QStringLiteral("Sample"));
    auto expected = textsOfEveryWindow(start());
    window.reset();
    prepare(QStringLiteral("English"), QStringLiteral("Sample"));
    MainWindow& main = start();
    textsOfEveryWindow(main);
    main.settings().language = GetParam();
    QString language = GetParam();
    uiTexts().rebuild(languageFolders(path(QString())), language);
    QtTranslations qtTexts;  // as the options dialog's switch does
    qtTexts.show(language);
    main.Change_Language();
    auto changed = textsOfEveryWindow(main);
    for (const auto& [name, controls] : expected) {
        for (const auto& [control, texts] : controls) {
            EXPECT_EQ(changed[name][control].join(u'|').toStdString(),
                      texts.join(u'|').toStdString())
                << GetParam().toStdString() << ": " << name.toStdString() << " / "
                << control.toStdString();
        }
    }
}

QStringList shippedLanguages() {
    QStringList languages;
    for (const QString& file : kShippedLanguages.entryList({QStringLiteral("*.lng")}, QDir::Files))
        languages << file.chopped(4);
    return languages;
}

INSTANTIATE_TEST_SUITE_P(Shipped, TextFitTest, ::testing::ValuesIn(shippedLanguages()),
                         [](const auto& info) { return info.param.toStdString(); });

}  // namespace
}  // namespace tessellor::ui
