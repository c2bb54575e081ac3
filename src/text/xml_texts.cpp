/*
 * Holds the built-in English texts for XML reading errors, indices 3450 to 3471, as a constexpr
 * table of index and UTF-8 text pairs. xmlEnglishTexts exposes this table as a span. Text 3470
 * ends in "of " so that a number can follow it.
 */
#include "text/english_texts.h"

namespace tessellor {
namespace {

// clang-format off
constexpr BuiltinText kTexts[] = {
    {3450, "the text is not well-formed XML"},
    {3451, "not enough memory to read the file"},
    {3452, "the document ends too early: its root element is missing or not closed"},
    {3453, "a character that does not belong here"},
    {3454, "bytes that are not UTF-8 text"},
    {3455, "a tag or reference that is not closed"},
    {3456, "the file ends inside a character"},
    {3457, "the end tag does not match the start tag"},
    {3458, "an attribute given twice in one element"},
    {3459, "content after the root element"},
    {3460, "a reference to an entity that is not declared"},
    {3461, "the file declares an entity, which this program does not read"},
    {3462, "a character reference to a character that XML does not allow"},
    {3463, "the XML declaration is not at the start of the file"},
    {3464, "the XML declaration is not well-formed"},
    {3465, "the encoding named in the XML declaration is not supported (UTF-8, UTF-16, ISO-8859-1 and US-ASCII are)"},
    {3466, "the bytes are not in the encoding named in the XML declaration"},
    {3467, "a CDATA section that is not closed"},
    {3468, "a namespace prefix that is not declared"},
    {3469, "a namespace declaration that is not allowed"},
    {3470, "the elements are nested deeper than the limit, in levels, of "},
    {3471, "the XML version is not supported: the program reads XML 1.0"},
};
// clang-format on

}  // namespace

// The span views a constexpr array with static storage, so it stays valid for the whole run and
// nothing is copied.
std::span<const BuiltinText> xmlEnglishTexts() {
    return kTexts;
}

}  // namespace tessellor
