#include <gtest/gtest.h>

#include <memory>

#include "editors/ethercat_group_editor.h"
#include "editors/ethercat_variable_editor.h"
#include "editors/pdo_editor.h"
#include "editors/sdo_client_editor.h"
#include "editors/sdo_server_editor.h"

namespace tessellor {
namespace {

// Every editor's table k shows section k of its file, one data column per attribute in the
// file's order: what the editor loads and writes is what the image builder and the checks read.
TEST(EditorColumns, AgreeWithTheirFilesLayout) {
    std::vector<std::unique_ptr<TableEditor>> editors;
    editors.push_back(std::make_unique<PdoEditor>());
    editors.push_back(std::make_unique<SdoClientEditor>());
    editors.push_back(std::make_unique<SdoServerEditor>());
    editors.push_back(std::make_unique<EtherCatVariableEditor>());
    editors.push_back(std::make_unique<EtherCatGroupEditor>());
    for (const std::unique_ptr<TableEditor>& editor : editors) {
        const project::FileLayout& file = editor->fileLayout();
        SCOPED_TRACE(file.fileName);
        ASSERT_EQ(static_cast<size_t>(editor->tableCount()), file.sections.size());
        for (int index = 0; index < editor->tableCount(); ++index) {
            const Table& table = editor->table(index);
            const project::SectionLayout& section = file.sections[static_cast<size_t>(index)];
            EXPECT_STREQ(table.layout().section, section.path);
            EXPECT_EQ(table.rowCount(), section.capacity);
            ASSERT_EQ(static_cast<size_t>(table.columnCount()), section.attributes.size());
            for (int column = 1; column <= table.columnCount(); ++column) {
                EXPECT_STREQ(table.column(column).attribute,
                             section.attributes[static_cast<size_t>(column - 1)])
                    << "column " << column;
            }
        }
    }
}

}  // namespace
}  // namespace tessellor
