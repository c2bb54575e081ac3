/*
 * Tests initialValueFault. The test looks up a variable type by name with typeNamed, checks an
 * initial-value text against that type, and expects no fault or the kind of fault the text has.
 */
#include "project/initial_value.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "support/scoped_state.h"

namespace tessellor::project {
namespace {

using Fault = InitialValueFault;

// The boundaries of every type: decimal within the type's range, hexadecimal within its width
// (a bit pattern), single precision as the image builder reads it, 8-bit characters.
TEST(InitialValue, EachTypeTakesWhatItHolds) {
    // The C locale is set so the results, such as "1,5" failing as a float, do not depend on the
    // machine's locale.
    const testing::ScopedDefaultLocale cLocale(QLocale::c());
    // An empty Bool passes. Hexadecimal with 0x or $ may fill the type's whole width, so 0xFF
    // passes for Int8 while 255 does not. A sign before hexadecimal fails, as does a trailing
    // blank. Float32 rejects 3.5e38 and inf, a string takes Latin-1 characters but not the euro
    // sign, and an Array's text raises no fault.
    const struct {
        const char* type;
        const char* text;
        Fault fault;
    } cases[] = {
        {"Bool", "", Fault::None},
        {"Bool", "0", Fault::None},
        {"Bool", "1", Fault::None},
        {"Bool", "2", Fault::NotABit},
        {"Bool", "-1", Fault::NotABit},
        {"Bool", "true", Fault::NotABit},
        {"Int8", "-128", Fault::None},
        {"Int8", "127", Fault::None},
        {"Int8", "128", Fault::OutOfRange},
        {"Int8", "-129", Fault::OutOfRange},
        {"Int8", "300", Fault::OutOfRange},
        {"Int8", "0xFF", Fault::None},
        {"Int8", "$7f", Fault::None},
        {"Int8", "0x100", Fault::OutOfRange},
        {"Int8", "-0x1", Fault::OutOfRange},
        {"Int8", "abc", Fault::OutOfRange},
        {"Int8", "1,5", Fault::OutOfRange},
        {"Int8", "5 ", Fault::OutOfRange},
        {"UInt8", "255", Fault::None},
        {"UInt8", "256", Fault::OutOfRange},
        {"UInt8", "-1", Fault::OutOfRange},
        {"Int16", "-32768", Fault::None},
        {"Int16", "32768", Fault::OutOfRange},
        {"Int16", "0xFFFF", Fault::None},
        {"Int16", "0x10000", Fault::OutOfRange},
        {"UInt16", "65535", Fault::None},
        {"UInt16", "65536", Fault::OutOfRange},
        {"Int32", "-2147483648", Fault::None},
        {"Int32", "2147483648", Fault::OutOfRange},
        {"Int32", "0xFFFFFFFF", Fault::None},
        {"UInt32", "4294967295", Fault::None},
        {"UInt32", "4294967296", Fault::OutOfRange},
        {"UInt32", "0x100000000", Fault::OutOfRange},
        {"UInt32", "0xFFFFFFFFFFFFFFFF", Fault::OutOfRange},
        {"Float32", "1.5", Fault::None},
        {"Float32", "-3.4e38", Fault::None},
        {"Float32", "3.5e38", Fault::NotAFloat},
        {"Float32", "inf", Fault::NotAFloat},
        {"Float32", "1,5", Fault::NotAFloat},
        {"Float32", "abc", Fault::NotAFloat},
        {"String", "Grüße ÿ", Fault::None},
        {"String", "€", Fault::WideCharacter},
        {"Array", "zz", Fault::None},
    };
    for (const auto& c : cases) {
        const VariableType* type = typeNamed(QString::fromLatin1(c.type));
        ASSERT_NE(type, nullptr) << c.type;
        EXPECT_EQ(initialValueFault(*type, QString::fromUtf8(c.text)), c.fault)
            << c.type << " " << c.text;
    }
}

}  // namespace
}  // namespace tessellor::project
