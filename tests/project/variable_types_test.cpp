#include "project/variable_types.h"

#include <gtest/gtest.h>

namespace tessellor::project {
namespace {

// Each type as the editor offers it, the image codes it and the ESI describes it, for a Length
// of 5.
TEST(VariableTypes, TheTenTypesInTheirOrder) {
    const struct {
        const char* name;
        int code;
        qint64 bytes;  // in the process data
        int defaultLength;
        bool lengthEditable;
        const char* esiDataType;
    } cases[] = {
        {"Bool", 1, 1, 1, false, "BIT"},
        {"Int8", 2, 1, 1, false, "SINT"},
        {"Int16", 3, 2, 2, false, "INT"},
        {"Int32", 4, 4, 4, false, "DINT"},
        {"UInt8", 5, 1, 1, false, "USINT"},
        {"UInt16", 6, 2, 2, false, "UINT"},
        {"UInt32", 7, 4, 4, false, "UDINT"},
        {"Float32", 8, 4, 4, false, "REAL"},
        {"Array", 10, 5, 10, true, "ARRAY [0..4] OF BYTE"},
        {"String", 9, 6, 10, true, "STRING(5)"},
    };
    ASSERT_EQ(variableTypes().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const VariableType& type = variableTypes()[i];
        EXPECT_STREQ(type.name, cases[i].name);
        EXPECT_EQ(type.code, cases[i].code) << type.name;
        EXPECT_EQ(processDataBytes(type, 5), cases[i].bytes) << type.name;
        EXPECT_EQ(type.defaultLength, cases[i].defaultLength) << type.name;
        EXPECT_EQ(type.lengthEditable(), cases[i].lengthEditable) << type.name;
        EXPECT_EQ(esiDataType(type, 5), cases[i].esiDataType) << type.name;
    }
}

// The editor and the image builder take a type name as it stands; the ESI forgives blanks
// around it and the case of its letters.
TEST(VariableTypes, ExactAndLooseMatching) {
    const struct {
        const char* text;
        const char* exact;  // nullptr: no type
        const char* loose;
    } cases[] = {
        {"UInt16", "UInt16", "UInt16"},   {"uint16", nullptr, "UInt16"},
        {" String\t", nullptr, "String"}, {"Int 8", nullptr, nullptr},
        {"", nullptr, nullptr},           {"Float", nullptr, nullptr},
    };
    const auto nameOf = [](const VariableType* type) { return type ? type->name : nullptr; };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_STREQ(nameOf(typeNamed(text)), c.exact) << '"' << c.text << '"';
        EXPECT_STREQ(nameOf(typeNamedLoosely(text)), c.loose) << '"' << c.text << '"';
    }
}

// A Length at the top of the integer range does not overflow a string's size.
TEST(VariableTypes, StringSizeOfTheLargestLength) {
    EXPECT_EQ(processDataBytes(*typeNamed(QStringLiteral("String")), 2147483647), 2147483648);
}

}  // namespace
}  // namespace tessellor::project
