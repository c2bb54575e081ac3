/*
 * Checks that typedChoice picks, from the variable type list, the entry equal to the typed text or
 * the only one it begins with, ignoring case. A space is not trimmed, and empty or ambiguous text
 * gives no entry.
 */
#include "editors/typed_choice.h"

#include <gtest/gtest.h>

#include "editors/ethercat_variable_editor.h"

namespace tessellor {
namespace {

TEST(TypedChoice, ANameOrTheBeginningOfOnlyOneChoice) {
    const QStringList& types = EtherCatVariableEditor::VarType();
    const struct {
        const char* typed;
        const char* chosen;  // empty: none
    } cases[] = {{"Int8", "Int8"}, {"int8", "Int8"}, {"Int1", "Int16"}, {"str", "String"},
                 {"F", "Float32"}, {"Int", ""},      {"Int64", ""},     {"U", ""},
                 {"", ""},         {"String ", ""},  {"Bool", "Bool"}};
    for (const auto& c : cases) {
        const int index = typedChoice(types, QString::fromLatin1(c.typed));
        // A negative index becomes an empty string, so a case that expects none compares empty
        // with empty.
        EXPECT_EQ(index < 0 ? QString() : types[index], QString::fromLatin1(c.chosen)) << c.typed;
    }
}

}  // namespace
}  // namespace tessellor
