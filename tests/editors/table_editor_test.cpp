/*
 * Tests TableEditor through PlainEditor, a two-table editor over a small layout whose validate
 * always passes, so only the shared behaviour is exercised. Covered are: rows in use; inserting,
 * deleting, copying and pasting rows and text; undo steps; the changed flag; saving and reloading
 * the XML file; and unreadable, missing and linked files. Before each test the fixture points the
 * PDO path into a temporary folder and shows the editor. A ScriptedMessenger records each message
 * and takes the answers to questions from its answers list. Two free tests cover the Enter-key
 * target, header hints and column auto-size.
 */
#include "editors/table_editor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>

#include "app/xml_text.h"
#include "editors/cell_events.h"
#include "editors/copy_buffer.h"
#include "editors/editor_texts.h"
#include "editors/tab_separated.h"
#include "support/own_version.h"
#include "support/scoped_state.h"
#include "support/scripted_messenger.h"
#include "text/text_indices.h"

namespace tessellor {
namespace {

using namespace Qt::StringLiterals;
using testing::ScriptedMessenger;
using Kind = ScriptedMessenger::Kind;

// Messages are compared by this text index, borrowed from the PDO texts.
constexpr int kDeleteQuestion = texts::kPdoDeleteQuestion;
// Each table holds four rows; the overflow cases use kCapacity + 1.
constexpr int kCapacity = 4;

// Two small plain tables shaped like the CANopen ones: key, number, check-box column, text.
TableLayout plainTable(const char* section, int tab) {
    // Each column gives its attribute name, header text, hint text and kind, then two numbers and
    // an empty list. The third column is a check box column whose hint is -1.
    TableLayout layout;
    layout.capacity = kCapacity;
    layout.section = section;
    layout.tabText = tab;
    layout.columns = {
        {"Key",
         texts::kPdoReceiveCobId,
         texts::kPdoTransmitCobIdHint,
         kTextColumn,
         65,
         0xFFFFFF,
         {}},
        {"Value",
         texts::kPdoReceiveDimension,
         texts::kPdoTransmitDimensionHint,
         kTextColumn,
         65,
         0xFFFFFF,
         {}},
        {"On_Change", texts::kPdoTransmitOnChange, -1, kCheckBoxColumn, 65, 0xFFFFFF, {}},
        {"Mnemonic",
         texts::kPdoTransmitMnemonic,
         texts::kPdoTransmitMnemonicHint,
         kTextColumn,
         65,
         0xFFFFFF,
         {}}};
    return layout;
}

constexpr const char* kAttributes[] = {"Key", "Value", "On_Change", "Mnemonic"};
// The file layout repeats the table layout: the same section paths, the same capacity and the
// attribute names in column order. The saved bytes below show Outer/Second written as a Second
// element inside Outer.
constexpr project::SectionLayout kSections[] = {{"First", kCapacity, kAttributes},
                                                {"Outer/Second", kCapacity, kAttributes}};
constexpr project::FileLayout kPlainFile{"PDO_CANopen.xml", "Plain_Root", kSections};

// validate reports no failure, so only questions and file problems stop accept. filePath takes the
// PDO path from ProjectFiles.
class PlainEditor : public TableEditor {
  public:
    PlainEditor()
        : TableEditor({.file = &kPlainFile,
                       .deleteQuestion = kDeleteQuestion,
                       .tables = {plainTable("First", texts::kPdoReceive),
                                  plainTable("Outer/Second", texts::kPdoTransmit)}}) {}
    std::optional<TableFailure> validate() const override { return std::nullopt; }

  protected:
    QString filePath(const ProjectFiles& files) const override { return files.pdoCanOpen; }
};

// Columns count from 1, and only as many cells as there are texts are set; the rest keep what they
// held.
void fill(Table& table, int row, const QStringList& texts) {
    for (int column = 1; column <= texts.size(); ++column)
        table.setText(row, column, texts[column - 1]);
}

// Reads every column, so the list always has columnCount entries, four here.
QStringList rowTexts(const Table& table, int row) {
    QStringList texts;
    for (int column = 1; column <= table.columnCount(); ++column)
        texts.append(table.text(row, column));
    return texts;
}

class TableEditorTest : public ::testing::Test {
  protected:
    // The path is set before show; no file exists yet, so the tables start empty.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        files.pdoCanOpen = folder.filePath(QStringLiteral("PDO_CANopen.xml"));
        editor.show(files, messenger);
    }
    Table& first() { return editor.table(0); }
    Table& second() { return editor.table(1); }
    // The QFile closes when it leaves scope, so the bytes are on disk before a later show reads
    // them.
    void writeFile(const QByteArray& bytes) {
        QFile file(files.pdoCanOpen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened gives an empty array, so a missing file and an empty one
    // compare equal.
    QByteArray readFile() {
        QFile file(files.pdoCanOpen);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    ProjectFiles files;
    PlainEditor editor;
    ScriptedMessenger messenger;
};

// Rows in use end before the first row whose key cell is empty once blanks and control characters
// are ignored. Row 3 still holds data, so it is the first row left out. A set check box alone does
// not make row 2 a data row.
TEST_F(TableEditorTest, RowsInUseEndAtFirstBlankKey) {
    fill(first(), 1, {"1"});
    fill(first(), 2, {" \t"});  // blanks and control characters only: empty
    fill(first(), 3, {"3"});
    EXPECT_EQ(first().rowsInUse(), 1);
    EXPECT_EQ(first().firstRowLeftOut(), 3);
    fill(first(), 2, {"", "", "Y"});  // a check box alone is no data
    EXPECT_EQ(first().firstRowLeftOut(), 3);
}

// With all four rows full, inserting at row 2 would push row 4 off the table, so a question is
// asked. No leaves the table as it was; Yes moves rows 2 and 3 down and empties row 2. Each delete
// asks too, and the third question carries row number kCapacity.
TEST_F(TableEditorTest, InsertAndDeleteMoveRowsAndKeepTheLastRowsFate) {
    for (int row = 1; row <= kCapacity; ++row)
        fill(first(), row, {QString::number(row)});
    messenger.answers = {false, true};
    editor.insertRow(0, 2, messenger);  // last row holds data: asked, No
    EXPECT_EQ(rowTexts(first(), 4)[0], "4");
    editor.insertRow(0, 2, messenger);  // Yes
    EXPECT_EQ(messenger.textIndices(),
              (std::vector<int>{texts::kInsertLosesLastRow, texts::kInsertLosesLastRow}));
    EXPECT_EQ(first().text(1, 1), "1");
    EXPECT_EQ(rowTexts(first(), 2), (QStringList{"", "", "", ""}));
    EXPECT_EQ(first().text(3, 1), "2");
    EXPECT_EQ(first().text(4, 1), "3");

    messenger.shown.clear();
    // No to the first delete, then Yes to the next two.
    messenger.answers = {false, true, true};
    editor.deleteRow(0, 1, messenger);  // No
    EXPECT_EQ(first().text(1, 1), "1");
    editor.deleteRow(0, 1, messenger);
    EXPECT_EQ(first().text(1, 1), "");
    EXPECT_EQ(first().text(3, 1), "3");
    editor.deleteRow(0, kCapacity, messenger);  // the last row is only emptied
    EXPECT_EQ(rowTexts(first(), kCapacity), (QStringList{"", "", "", ""}));
    ASSERT_EQ(messenger.shown.size(), 3u);
    EXPECT_EQ(messenger.shown[2].message, Message(kDeleteQuestion).value(kCapacity));
}

// Row 4 holds only a check box, which is not data, so inserting at row 1 loses nothing and asks
// nothing. Row 3 moves down into row 4.
TEST_F(TableEditorTest, InsertOverEmptyLastRowAsksNothing) {
    fill(first(), 3, {"3"});
    fill(first(), 4, {"", "", "Y"});
    editor.insertRow(0, 1, messenger);
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_EQ(first().text(4, 1), "3");
}

TEST_F(TableEditorTest, DeleteQuestionFillsInTheRowNumber) {
    // ScopedUiTexts replaces the UI text only within this test, so the rendered question can be
    // compared; %d receives the row number 3.
    const testing::ScopedUiTexts rowQuestion({QStringLiteral("STR2691 = Delete row %d now?")});
    messenger.answers = {false};
    editor.deleteRow(0, 3, messenger);
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].message.render(), "Delete row 3 now?");
}

// Copy and paste: which table was copied, where it is pasted, what the target row holds.
struct PasteCase {
    const char* name;
    int copyFrom;  // -1: nothing copied since show
    int pasteInto;
    QStringList target;  // texts of the target row before the paste
    // Answers given to the questions, in order.
    std::vector<bool> answers;
    // Text indices of the messages expected, in order.
    std::vector<int> shown;
    // True when the target row must end equal to copied row 1; otherwise it must stay as it was.
    bool pasted;
};

void PrintTo(const PasteCase& c, std::ostream* out) {
    *out << c.name;
}

class PasteTest : public TableEditorTest, public ::testing::WithParamInterface<PasteCase> {};

// Row 1 of each table is filled so either table can be copied from, and row 3 of pasteInto is the
// target. A paste is accepted only from a copy made in the same table. A target row counts as used
// when a cell other than a check box holds more than blanks: " x" asks, while blanks or a lone
// check box do not.
TEST_P(PasteTest, FollowsCopyFlagsAndAsksBeforeOverwriting) {
    const PasteCase& c = GetParam();
    fill(first(), 1, {"0x181", "8", "Y", "first"});
    fill(second(), 1, {"0x201", "4", "N", "second"});
    Table& target = editor.table(c.pasteInto);
    fill(target, 3, c.target);
    if (c.copyFrom >= 0)
        editor.copyRow(c.copyFrom, 1);
    messenger.answers.assign(c.answers.begin(), c.answers.end());
    const QStringList before = rowTexts(target, 3);
    editor.pasteRow(c.pasteInto, 3, messenger);
    EXPECT_EQ(messenger.textIndices(), c.shown);
    EXPECT_EQ(rowTexts(target, 3), c.pasted ? rowTexts(editor.table(c.copyFrom), 1) : before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PasteTest,
    ::testing::Values(
        PasteCase{"NothingCopied", -1, 0, {}, {}, {texts::kCopyRowFirst}, false},
        PasteCase{"IntoEmptyRow", 0, 0, {}, {}, {}, true},
        PasteCase{"IntoOtherTable", 0, 1, {}, {}, {texts::kCopyRowFirst}, false},
        PasteCase{"BackIntoSourceTable", 1, 1, {}, {}, {}, true},
        PasteCase{"UsedRowNo", 0, 0, {"", "", "", " x"}, {false}, {texts::kRowAlreadyUsed}, false},
        PasteCase{"UsedRowYes", 0, 0, {"7"}, {true}, {texts::kRowAlreadyUsed}, true},
        PasteCase{"OnlyBlanks", 0, 0, {" ", "\t"}, {}, {}, true},
        PasteCase{"OnlyCheckBoxSet", 0, 0, {"", "", "Y"}, {}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The copy flag survives pastes, so row 3 gets the row as well. Copying in table 1 clears table
// 0's flag, so the paste into row 4 is refused. show clears table 1's flag, which gives two
// kCopyRowFirst messages.
TEST_F(TableEditorTest, CopyFlagsClearOnShowAndPasteRepeats) {
    fill(first(), 1, {"1", "2", "Y", "m"});
    editor.copyRow(0, 1);
    editor.pasteRow(0, 2, messenger);
    editor.pasteRow(0, 3, messenger);  // the flag stays set
    EXPECT_EQ(first().text(3, 4), "m");
    editor.copyRow(1, 4);  // copying in the other table clears this one's flag
    editor.pasteRow(0, 4, messenger);
    editor.show(files, messenger);
    editor.pasteRow(1, 1, messenger);
    EXPECT_EQ(messenger.textIndices(),
              (std::vector<int>{texts::kCopyRowFirst, texts::kCopyRowFirst}));
}

// Dropping one text and one check-box entry from the copy buffer leaves a row of three cells,
// which the four-column table refuses.
TEST_F(TableEditorTest, PasteOfARowOfAnotherShapeIsRefused) {
    editor.copyRow(0, 1);
    copyBuffer().texts.removeLast();
    copyBuffer().checkBoxColumns.pop_back();
    editor.pasteRow(0, 2, messenger);
    EXPECT_EQ(messenger.textIndices(), std::vector<int>{texts::kCopyValuesWrong});
}

TEST_F(TableEditorTest, PastedTextFillsCellsAndCountsWhatWasLeftOut) {
    fill(first(), 2, {"old", "", "Y", ""});
    // From row 2, column 2: the check-box column takes only Y or N, the fourth value of the
    // first line lies beyond the last column, and the last of four lines lies below row 4.
    editor.pasteText(0, 2, 2, "8\tN\tnote\tbeyond\n9\tyes\n10\tY\t\n11", messenger);
    // Row 2 keeps "old" because the paste starts at column 2, and "yes" leaves row 3's check box
    // empty. The single warning counts the one line left out and two refused values.
    EXPECT_EQ(rowTexts(first(), 2), (QStringList{"old", "8", "N", "note"}));
    EXPECT_EQ(rowTexts(first(), 3), (QStringList{"", "9", "", ""}));
    EXPECT_EQ(rowTexts(first(), 4), (QStringList{"", "10", "Y", ""}));
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].kind, Kind::Warning);
    EXPECT_EQ(messenger.shown[0].message, Message(texts::kPastedLinesLeftOut)
                                              .value(1)
                                              .value(QStringLiteral("\n"))
                                              .text(texts::kPastedValuesRefused)
                                              .value(2));

    messenger.shown.clear();
    // A final CR LF opens no extra line, so nothing is left out and nothing is said.
    editor.pasteText(1, 1, 1, "key\tvalue\r\n", messenger);  // everything fits: no word
    EXPECT_EQ(rowTexts(second(), 1), (QStringList{"key", "value", "", ""}));
    EXPECT_TRUE(messenger.shown.empty());
}

// Rows 1 to 2, columns 2 to 4: an empty check box is written as N and a set one as Y. The cell
// holding a tab is quoted, so the text reads back as the same cells.
TEST_F(TableEditorTest, CopiedCellsAreTabSeparatedWithCheckBoxesAsYesOrNo) {
    fill(first(), 1, {"a", "b", "", "tab\tin"});
    fill(first(), 2, {"c", "d", "Y", ""});
    EXPECT_EQ(editor.cellsText(0, 1, 2, 2, 4), "b\tN\t\"tab\tin\"\nd\tY\t");
}

// isChanged follows the cells against those last loaded: putting back the empty key clears it, and
// show sets a new baseline.
TEST_F(TableEditorTest, ChangedUntilShownAgain) {
    EXPECT_FALSE(editor.isChanged());
    fill(first(), 1, {"x"});
    EXPECT_TRUE(editor.isChanged());
    fill(first(), 1, {""});  // put back as loaded
    EXPECT_FALSE(editor.isChanged());
    second().setChecked(4, 3, true);
    EXPECT_TRUE(editor.isChanged());
    editor.show(files, messenger);
    EXPECT_FALSE(editor.isChanged());
}

// Only rows in use are saved. In table 1, row 3 follows an empty row 1, so the Yes answer lets it
// be left out and Second is written empty. Texts are saved as entered, blanks included, with & and
// quotes escaped, and testing::kVersionComment follows the root.
TEST_F(TableEditorTest, SavesRowsInUseAndLoadsThemBack) {
    fill(first(), 1, {"0x181", " 8 ", "", "a&b \"c\""});
    fill(first(), 2, {"$7FF", "", "N", ""});
    fill(second(), 3, {"left out", "", "", ""});  // row 1 has an empty key
    messenger.answers = {true};
    ASSERT_TRUE(editor.accept(messenger));
    const QByteArray expected =
        "<Plain_Root><First>"
        "<row Key=\"0x181\" Value=\" 8 \" On_Change=\"\" Mnemonic=\"a&amp;b &quot;c&quot;\"/>"
        "<row Key=\"$7FF\" Value=\"\" On_Change=\"N\" Mnemonic=\"\"/></First>"
        "<Outer><Second/></Outer></Plain_Root>" +
        testing::kVersionComment;
    EXPECT_EQ(readFile().toStdString(), expected.toStdString());

    // A fresh editor reads the same row back, and fileBytes equals the saved bytes.
    PlainEditor reloaded;
    reloaded.show(files, messenger);
    EXPECT_EQ(rowTexts(reloaded.table(0), 1), rowTexts(first(), 1));
    EXPECT_EQ(reloaded.fileBytes().toStdString(), expected.toStdString());
}

// Whatever a cell was given, what OK saves opens again as it was shown: characters that no
// XML file can hold are left out on entry, with a word, and every other one reads back.
TEST_F(TableEditorTest, EveryEnteredTextReadsBackAfterSaving) {
    // The pieces mix characters XML cannot hold (C0 controls other than tab and line ends, U+FFFE,
    // U+FFFF, lone surrogates) with ones that need escaping or line-end care (<, &, quotes, ]]>,
    // CR, CR LF).
    const QString pieces[] = {u"a"_s,
                              u" "_s,
                              u"<"_s,
                              u"&"_s,
                              u"\""_s,
                              u"'"_s,
                              u"]]>"_s,
                              u"\t"_s,
                              u"\n"_s,
                              u"\r"_s,
                              u"\r\n"_s,
                              u"\v"_s,
                              u"\x01"_s,
                              QString(QChar(0)),
                              u"\x1f"_s,
                              u"\uFFFE"_s,
                              u"\uFFFF"_s,
                              u"\u00e9"_s,
                              u"\U0001F600"_s,
                              QString(QChar(0xD800)),
                              QString(QChar(0xDC00)),
                              u"\u20ac"_s};
    // A fixed seed makes all 60 rounds draw the same texts on every run.
    QRandomGenerator random(24);
    for (int round = 0; round < 60; ++round) {
        QStringList entered;
        for (int row = 1; row <= kCapacity; ++row) {
            QString text;
            for (int count = random.bounded(8); count > 0; --count)
                text += pieces[random.bounded(static_cast<int>(std::size(pieces)))];
            entered << text;
            // toTabSeparated quotes the text, so tabs and line breaks stay inside column 2. The
            // key "key" in column 1 keeps every row in use, so all four rows are saved.
            editor.pasteText(0, row, 1, u"key\t"_s + toTabSeparated({{text}}), messenger);
        }
        messenger.shown.clear();
        // Warnings from the pastes are cleared so that any message from the reload shows alone.
        ASSERT_TRUE(editor.accept(messenger));
        PlainEditor reloaded;
        reloaded.show(files, messenger);
        ASSERT_TRUE(messenger.shown.empty()) << messenger.shown[0].message.render().toStdString();
        for (int row = 1; row <= kCapacity; ++row) {
            // storableText gives the text without the characters a file cannot hold. Both the live
            // table and the reloaded one must show exactly that.
            const QString stored = xml::storableText(entered[row - 1]);
            ASSERT_EQ(first().text(row, 2), stored) << "round " << round << ", row " << row;
            ASSERT_EQ(reloaded.table(0).text(row, 2), stored) << "round " << round;
        }
    }
}

// \v and \x01 are dropped and each is named once, in order of first appearance, although \v occurs
// twice. The tab still splits the cells.
TEST_F(TableEditorTest, PastedCharactersThatCannotBeStoredAreNamed) {
    editor.pasteText(0, 1, 1, u"a\vb\tc\x01\v"_s, messenger);
    EXPECT_EQ(rowTexts(first(), 1), (QStringList{"ab", "c", "", ""}));
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].kind, Kind::Warning);
    EXPECT_EQ(messenger.shown[0].message.render(),
              "Characters that a project file cannot hold were left out: U+000B, U+0001");
}

// setText, enterText and appendRows each drop U+0001 and U+FFFF and leave "ab". appendRows puts
// its row into row 1 of the empty second table.
TEST_F(TableEditorTest, ACellKeepsWhatAFileCanHoldHoweverTheTextEnters) {
    const QString typed = u"a"_s + QChar(0x01) + u"b\uFFFF"_s;
    first().setText(1, 1, typed);
    editor.enterText(0, 2, 1, typed);
    editor.appendRows({{1, {{typed}}}});
    EXPECT_EQ(first().text(1, 1), "ab");
    EXPECT_EQ(first().text(2, 1), "ab");
    EXPECT_EQ(second().text(1, 1), "ab");
}

// After recordStep, each operation must change the cells and then undo and redo as one step,
// however many cells or tables it touches.
TEST_F(TableEditorTest, EachOperationEndsInOneUndoStep) {
    struct Case {
        const char* name;
        std::function<void()> operation;
    };
    const Case cases[] = {
        {"a text entered", [&] { editor.enterText(0, 2, 2, "7"); }},
        {"a check box set", [&] { editor.enterCheck(0, 1, 3, true); }},
        {"two cells cleared",
         [&] {
             editor.clearCells({{0, 1, 1}, {0, 2, 2}});
         }},
        {"text pasted over two rows", [&] { editor.pasteText(0, 2, 1, "x\ny", messenger); }},
        {"a row inserted", [&] { editor.insertRow(0, 1, messenger); }},
        {"a row deleted", [&] { editor.deleteRow(0, 1, messenger); }},
        {"a row pasted",
         [&] {
             editor.copyRow(0, 1);
             editor.pasteRow(0, 3, messenger);
         }},
        {"rows appended to both tables",
         [&] {
             editor.appendRows({{0, {{"3"}}}, {1, {{"4"}}}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.show(files, messenger);
        fill(first(), 1, {"1", "10"});
        fill(first(), 2, {"2", "20"});
        editor.recordStep();
        const std::vector<Table> before = {first(), second()};
        // One Yes answers any question the operation asks, such as the insert or delete question.
        messenger.answers = {true};
        c.operation();
        ASSERT_TRUE(editor.canUndo());
        const std::vector<Table> after = {first(), second()};
        // Fails on an operation that changes nothing, which would let the undo checks pass without
        // testing anything.
        ASSERT_FALSE(after[0].sameCells(before[0]) && after[1].sameCells(before[1]));
        editor.undo();
        EXPECT_TRUE(first().sameCells(before[0]) && second().sameCells(before[1]));
        editor.redo();
        EXPECT_TRUE(first().sameCells(after[0]) && second().sameCells(after[1]));
    }
}

// Row 3 follows the empty row 2 and would be left out. No cancels accept before any file is
// written. The message names row 3, the table's tab text and the key column's header text.
TEST_F(TableEditorTest, AsksBeforeLeavingRowsOutOfTheFile) {
    fill(first(), 1, {"1"});
    fill(first(), 3, {"3"});
    messenger.answers = {false};
    EXPECT_FALSE(editor.accept(messenger));
    EXPECT_FALSE(QFile::exists(files.pdoCanOpen));
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].message, Message(texts::kRowsLeftOut1)
                                              .value(3)
                                              .text(texts::kRowsLeftOut2)
                                              .text(texts::kPdoReceive)
                                              .text(texts::kRowsLeftOut3)
                                              .text(texts::kPdoReceiveCobId)
                                              .text(texts::kRowsLeftOut4));
    EXPECT_EQ(first().text(3, 1), "3");
}

// Every question whose Yes loses something (a row, rows left out of the file, an unreadable
// file) is asked with No as its default answer, and No leaves everything as it was.
TEST_F(TableEditorTest, QuestionsThatLoseWorkDefaultToNo) {
    // Each case prepares, clears the messages, then acts. Exactly one question must be shown,
    // flagged defaultsToNo. Afterwards neither the first row nor the file may have changed.
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> act;
        int question;
    } cases[] = {
        {"delete", [] {}, [&] { editor.deleteRow(0, 1, messenger); }, kDeleteQuestion},
        {"insert over the last row", [&] { fill(first(), kCapacity, {"last"}); },
         [&] { editor.insertRow(0, 1, messenger); }, texts::kInsertLosesLastRow},
        {"paste over a row",
         [&] {
             fill(first(), 2, {"copied"});
             editor.copyRow(0, 2);
         },
         [&] { editor.pasteRow(0, 1, messenger); }, texts::kRowAlreadyUsed},
        {"rows left out", [&] { fill(first(), 3, {"3"}); }, [&] { editor.accept(messenger); },
         texts::kRowsLeftOut1},
        {"unreadable file",
         [&] {
             writeFile("<broken");
             editor.show(files, messenger);
             fill(first(), 1, {"new"});
         },
         [&] { editor.accept(messenger); }, texts::kReplaceUnreadable},
    };
    for (const auto& c : cases) {
        // Removing the file makes show start from empty tables. The unreadable-file case writes
        // its own file in prepare before "before" is read.
        QFile::remove(files.pdoCanOpen);
        editor.show(files, messenger);
        fill(first(), 1, {"1", "kept"});
        c.prepare();
        const QByteArray before = readFile();
        const QStringList firstRow = rowTexts(first(), 1);
        messenger.shown.clear();
        c.act();
        ASSERT_EQ(messenger.shown.size(), 1u) << c.name;
        EXPECT_EQ(messenger.shown[0].message.firstText(), c.question) << c.name;
        EXPECT_TRUE(messenger.shown[0].defaultsToNo) << c.name;
        EXPECT_EQ(rowTexts(first(), 1), firstRow) << c.name;
        EXPECT_EQ(readFile(), before) << c.name;
    }
}

TEST_F(TableEditorTest, MissingFileGivesEmptyTablesWithoutAWord) {
    // show with no file clears the stale row and says nothing.
    fill(first(), 1, {"stale"});
    editor.show(files, messenger);
    EXPECT_EQ(first().text(1, 1), "");
    EXPECT_TRUE(messenger.shown.empty());
}

// A project file that is a link is read, but OK never writes through it: a project folder from
// elsewhere could point at any file of the user. A link to nothing is reported as such.
TEST_F(TableEditorTest, LinkedFilesAreReadButNeverWrittenThrough) {
    // The link target lies outside the project folder. After accept refuses, the target keeps its
    // bytes. Once the target is removed, show reports the dangling link. Even with Yes scripted,
    // accept then fails, and the target is not created.
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("target.xml"));
    const QByteArray original =
        "<Plain_Root><First><row Key=\"1\"/></First><Outer><Second/></Outer></Plain_Root>";
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(original) > 0);
    file.close();
    ASSERT_TRUE(QFile::link(target, files.pdoCanOpen));
    editor.show(files, messenger);
    EXPECT_EQ(first().text(1, 1), "1");
    fill(first(), 1, {"2"});
    EXPECT_FALSE(editor.accept(messenger));
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].message.render(),
              "Error! Cannot write the file " + files.pdoCanOpen +
                  " : the path is a symbolic link, which is never written through; it points "
                  "to " +
                  target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), original);

    ASSERT_TRUE(QFile::remove(target));
    messenger.shown.clear();
    editor.show(files, messenger);
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].message.render(),
              "Error! Cannot read the file " + files.pdoCanOpen +
                  " : the path is a symbolic link to something that does not exist: " + target);
    messenger.answers = {true};
    EXPECT_FALSE(editor.accept(messenger));
    EXPECT_FALSE(QFile::exists(target));
}

// Files the editors never write: reported as unreadable, shown as empty tables, and replaced
// only after the user confirms on OK.
struct BrokenFileCase {
    const char* name;
    QByteArray bytes;
    int reason;  // first text of the reason, -1 for the parser's own words
};

void PrintTo(const BrokenFileCase& c, std::ostream* out) {
    *out << c.name;
}

class BrokenFileTest : public TableEditorTest,
                       public ::testing::WithParamInterface<BrokenFileCase> {};

// Each broken file is reported as an error naming the path in native separators, with part 3
// holding the reason's index, and every table shows no rows. On OK, No keeps the bytes and Yes
// writes new ones.
TEST_P(BrokenFileTest, IsReportedAndKeptUntilTheUserConfirms) {
    const BrokenFileCase& c = GetParam();
    writeFile(c.bytes);
    editor.show(files, messenger);
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].kind, Kind::Error);
    const Message& shown = messenger.shown[0].message;
    EXPECT_EQ(shown.firstText(), texts::kCannotReadFile);
    EXPECT_TRUE(shown.render().contains(QDir::toNativeSeparators(files.pdoCanOpen)));
    ASSERT_GE(shown.parts().size(), 4u);
    const auto* reason = std::get_if<int>(&shown.parts()[3]);
    EXPECT_EQ(reason ? *reason : -1, c.reason);
    for (int index = 0; index < editor.tableCount(); ++index)
        EXPECT_EQ(editor.table(index).rowsInUse(), 0);

    messenger.shown.clear();
    messenger.answers = {false};
    EXPECT_FALSE(editor.accept(messenger));
    EXPECT_EQ(messenger.textIndices(), std::vector<int>{texts::kReplaceUnreadable});
    EXPECT_EQ(readFile(), c.bytes);
    messenger.answers = {true};
    EXPECT_TRUE(editor.accept(messenger));
    EXPECT_NE(readFile(), c.bytes);
}

// Rows with keys counting from 1, each holding only a Key attribute.
QByteArray rows(int count) {
    QByteArray bytes;
    for (int row = 0; row < count; ++row)
        bytes += "<row Key=\"" + QByteArray::number(row + 1) + "\"/>";
    return bytes;
}

// NestedTooDeep nests 100000 elements and gets the same XML-line reason as cut-off XML.
// MoreRowsThanTheTable puts kCapacity + 1 rows in Second.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenFileTest,
    ::testing::Values(BrokenFileCase{"NotXml", "<Plain_Root><First>", texts::kXmlLine},
                      BrokenFileCase{
                          "NestedTooDeep",
                          "<Plain_Root>" + QByteArray("<a>").repeated(100'000) + "</Plain_Root>",
                          texts::kXmlLine},
                      BrokenFileCase{"SectionMissing", "<Plain_Root><First/></Plain_Root>",
                                     texts::kSectionMissing},
                      BrokenFileCase{"MoreRowsThanTheTable",
                                     "<Plain_Root><First/><Outer><Second>" + rows(kCapacity + 1) +
                                         "</Second></Outer></Plain_Root>",
                                     texts::kSectionTooLong1}),
    [](const auto& info) { return std::string(info.param.name); });

// A section of exactly kCapacity rows loads. An element of another name still counts as a row, and
// its missing Key, On_Change and Mnemonic read as empty.
TEST_F(TableEditorTest, FullSectionLoadsAndMissingAttributesGiveEmptyCells) {
    writeFile("<Plain_Root><First>" + rows(kCapacity) +
              "</First><Outer><Second><other Value=\"v\"/></Second></Outer></Plain_Root>");
    editor.show(files, messenger);
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_EQ(first().rowsInUse(), kCapacity);
    EXPECT_EQ(rowTexts(second(), 1), (QStringList{"", "v", "", ""}));
}

// Without the option, Enter gives no target. With it, Enter moves right, goes from the last column
// to the next row's first, and goes from the last cell back to row 1, column 1. In column 0 and
// row 0 the target is the cell itself.
TEST(CellEvents, EnterJumpsThroughDataCellsOnlyWhileTheOptionIsSet) {
    Table table(plainTable("First", 0));
    ProgramSettings settings;
    EXPECT_EQ(enterKeyTarget(settings, table, {2, 2}), std::nullopt);
    settings.enableJumpFieldTables = true;
    const struct {
        GridCell from, to;
    } cases[] = {
        {{2, 2}, {2, 3}},          // next column
        {{2, 4}, {3, 1}},          // last column: next row
        {{kCapacity, 4}, {1, 1}},  // last cell: back to the top, no row added
        {{3, 0}, {3, 0}},          // row numbers: swallowed
        {{0, 2}, {0, 2}},          // header
    };
    for (const auto& c : cases)
        EXPECT_EQ(enterKeyTarget(settings, table, c.from), c.to)
            << c.from.row << "," << c.from.column;
}

// headerHint gives the column's hint text, or empty for column 0 and for a column whose hint is
// -1. fitsColumnOnDoubleClick is true for column 0 only while doubleClickAutoSize is set, and
// false for column 1.
TEST(CellEvents, HeaderHintsAndAutoSize) {
    const testing::ScopedUiTexts keyHint({QStringLiteral("STR2655 = key hint")});
    Table table(plainTable("First", 0));
    EXPECT_EQ(headerHint(table, 1), "key hint");
    EXPECT_EQ(headerHint(table, 0), "");
    EXPECT_EQ(headerHint(table, 3), "");  // a column without a hint
    ProgramSettings settings;
    EXPECT_FALSE(fitsColumnOnDoubleClick(settings, 0));
    settings.doubleClickAutoSize = true;
    EXPECT_TRUE(fitsColumnOnDoubleClick(settings, 0));
    EXPECT_FALSE(fitsColumnOnDoubleClick(settings, 1));
}

}  // namespace
}  // namespace tessellor
