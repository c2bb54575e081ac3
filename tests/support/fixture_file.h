#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

namespace tessellor::testing {

// The bytes of a file of tests/fixtures.
inline QByteArray fixtureBytes(const char* name) {
    QFile file(QStringLiteral(TESSELLOR_FIXTURES "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

}  // namespace tessellor::testing
