#include <gtest/gtest.h>

#include <QFile>
#include <set>
#include <string>

#include "lint/rules.h"

namespace tessellor::lint {
namespace {

QString sourceFile(const char* path) {
    QFile file(QStringLiteral(TESSELLOR_FIXTURES "/../../") + QLatin1String(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(file.readAll());
}

// Scripts rely on the identifiers: each is unique and the manual page and the README name it.
TEST(Rules, EveryIdentifierIsUniqueAndDocumented) {
    const QString manualPage = sourceFile("packaging/man/tessellor-cli.1.in");
    const QString readme = sourceFile("README.md");
    std::set<std::string> seen;
    for (const char* rule : rules::kAll) {
        EXPECT_TRUE(seen.insert(rule).second) << rule;
        EXPECT_TRUE(manualPage.contains(QLatin1String(rule))) << rule;
        EXPECT_TRUE(readme.contains(u'`' + QLatin1String(rule) + u'`')) << rule;
    }
}

}  // namespace
}  // namespace tessellor::lint
