#include <gtest/gtest.h>

#include "editors/ethercat_group_editor.h"
#include "editors/ethercat_variable_editor.h"
#include "editors/general_parameter_editor.h"
#include "editors/pdo_editor.h"
#include "editors/sdo_client_editor.h"
#include "editors/sdo_server_editor.h"
#include "support/project_folder.h"
#include "support/qt_printers.h"
#include "support/script_written_project.h"
#include "support/scripted_messenger.h"

namespace tessellor {
namespace {

using testing::ProjectFolder;
using testing::ScriptedMessenger;

bool save(TableEditor& editor, Messenger& messenger) {
    return editor.accept(messenger);
}

bool save(GeneralParameterEditor& editor, Messenger& messenger) {
    return editor.accept(messenger).saved;
}

// Opens the file in its editor and saves it at once; nothing is to be reported.
template <typename Editor>
void openAndSave(const ProjectFolder& project) {
    Editor editor;
    ScriptedMessenger messenger;
    editor.show(project.files(), messenger);
    EXPECT_TRUE(save(editor, messenger));
    EXPECT_TRUE(messenger.shown.empty());
}

// Each file of a project written by a script opens in its editor with its values and is
// saved as the program writes it: the same bytes, without what came before the root.
TEST(ScriptWrittenFiles, OpenInTheirEditorsAndSaveWithoutTheDeclaration) {
    ProjectFolder project;
    for (const auto& [name, content] : testing::kSmallProject)
        project.write(name, testing::writtenByAScript(content));
    openAndSave<GeneralParameterEditor>(project);
    openAndSave<EtherCatGroupEditor>(project);
    openAndSave<EtherCatVariableEditor>(project);
    openAndSave<PdoEditor>(project);
    openAndSave<SdoClientEditor>(project);
    openAndSave<SdoServerEditor>(project);
    for (const auto& [name, content] : testing::kSmallProject)
        EXPECT_EQ(project.read(name), content) << name;
}

}  // namespace
}  // namespace tessellor
