/*
 * English texts of the project name and validity errors; text_indices.h names 105-107 as
 * kNameNotValid, kNameExists and kNameEmpty.
 */
#include "text/english_texts.h"

namespace tessellor {
namespace {

// clang-format off
constexpr BuiltinText kTexts[] = {
    {18, "Error! Project not Valid"},
    {105, "Error! Name project is not valid"},
    {106, "Error! Name project is not valid because directory already exists"},
    {107, "Error! Name Project is not valid"},
};
// clang-format on

}  // namespace

std::span<const BuiltinText> dialogEnglishTexts() {
    return kTexts;
}

}  // namespace tessellor
