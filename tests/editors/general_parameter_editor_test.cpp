#include <gtest/gtest.h>

#include "editors/editor_texts.h"
#include "editors/general_parameter_editor.h"
#include "project/general_parameter_texts.h"
#include "support/project_folder.h"
#include "support/qt_printers.h"
#include "support/scripted_messenger.h"
#include "text/text_indices.h"

namespace tessellor {
namespace {

using testing::ProjectFolder;
using testing::ScriptedMessenger;
using Kind = ScriptedMessenger::Kind;

// A broken file is reported when the dialog opens, shown as the defaults, and replaced only
// after the user has confirmed valid values.
TEST(GeneralParameterEditor, UnreadableFileIsReplacedOnlyWhenTheUserConfirms) {
    ProjectFolder project;
    const QByteArray broken = "<Par_Gen><CANopen_IDDev>9</CANopen_IDDev>";
    project.write("ParGen.xml", broken);
    ScriptedMessenger messenger;
    GeneralParameterEditor editor;

    editor.show(project.files(), messenger);
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].kind, Kind::Error);
    EXPECT_EQ(messenger.shown[0].message.firstText(), texts::kCannotReadFile);
    EXPECT_EQ(editor.values().fileBytes(), par_gen::GeneralParameters().fileBytes());

    // An invalid value is refused before anything is asked.
    editor.values().setText(par_gen::kNodeId, "0");
    EXPECT_EQ(editor.accept(messenger).fieldToCorrect, par_gen::kNodeId);
    editor.values().setText(par_gen::kNodeId, "3");
    messenger.answers = {false, true};
    EXPECT_FALSE(editor.accept(messenger).saved);
    EXPECT_EQ(project.read("ParGen.xml"), broken);
    EXPECT_TRUE(editor.accept(messenger).saved);
    EXPECT_EQ(messenger.textIndices(),
              (std::vector<int>{texts::kCannotReadFile, texts::kNodeIdRange,
                                texts::kReplaceUnreadableValues, texts::kReplaceUnreadableValues}));
    EXPECT_EQ(project.read("ParGen.xml"), editor.values().fileBytes());

    // Once replaced, the next OK asks nothing.
    messenger.shown.clear();
    EXPECT_TRUE(editor.accept(messenger).saved);
    EXPECT_TRUE(messenger.shown.empty());
}

// The empty entry of the bit-rate list runs the device at 1000K: OK asks, and No keeps the
// dialog open on the list.
TEST(GeneralParameterEditor, SavingWithoutABitRateIsAskedFirst) {
    ProjectFolder project;
    ScriptedMessenger messenger;
    GeneralParameterEditor editor;
    editor.show(project.files(), messenger);
    editor.values().setBitRate(9);
    messenger.answers = {false, true};
    const GeneralParameterEditor::Outcome refused = editor.accept(messenger);
    EXPECT_FALSE(refused.saved);
    EXPECT_EQ(refused.fieldToCorrect, par_gen::kBitRate);
    EXPECT_FALSE(QFile::exists(project.filePath("ParGen.xml")));
    EXPECT_TRUE(editor.accept(messenger).saved);
    EXPECT_EQ(messenger.textIndices(),
              (std::vector<int>{texts::kSaveWithoutBitRate, texts::kSaveWithoutBitRate}));

    messenger.shown.clear();
    editor.values().setBitRate(8);
    EXPECT_TRUE(editor.accept(messenger).saved);
    EXPECT_TRUE(messenger.shown.empty());
}

}  // namespace
}  // namespace tessellor
