/*
 * Runs the eds-objects command on a drive fixture and on small files written during the test. The
 * checks cover its text and JSON listings of objects and PDOs, its exit statuses and the escaping
 * of control characters. The last test reads the manual page source and the README through
 * sourceFile and pulls words from one passage of each with wordsBetween. It then compares those
 * words with the keys refusalKey gives for each EdsPdo::Refusal value above None up to TooLong.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <set>

#include "cli/eds_objects.h"
#include "support/qt_printers.h"
#include "support/run_cli.h"

namespace tessellor::cli {
namespace {

using tessellor::testing::runCli;

const QString kDrive = QStringLiteral(TESSELLOR_FIXTURES "/eds_drive_d12.eds");

TEST(EdsObjectsCommand, ListsObjectsAndPdosWithTheNodeIdApplied) {
    const auto result = runCli(
        {QStringLiteral("eds-objects"), kDrive, QStringLiteral("--node"), QStringLiteral("5")});
    EXPECT_EQ(result.status, kSuccess) << result.err.toStdString();
    // The text listing puts index and sub-index, access, type name, size, PDO flag and name in
    // columns. With --node 5, PDO COB-IDs carry the node ID (TPDO1 shows 0x185), and a disabled
    // PDO or one over 8 bytes carries a note after its byte count.
    for (const char* line :
         {"Drive D12 (Example Motion)\n", "6040      rww   UNSIGNED16       2  pdo  Controlword\n",
          "1003sub1  ro    UNSIGNED32       4  -    Newest error\n",
          "TPDO1 cob-id=0x185 type=254 bytes=7\n  6041sub0 bits=16 Statusword\n",
          "RPDO2 cob-id=0x305 type=255 bytes=2 (disabled)\n",
          "TPDO2 cob-id=0x285 type=1 bytes=9 (more than 8 bytes)\n"}) {
        EXPECT_TRUE(result.out.contains(QString::fromUtf8(line))) << line;
    }
}

TEST(EdsObjectsCommand, JsonGivesNumbersAndLeavesOpenWhatNeedsTheNodeId) {
    // --node also takes a hexadecimal form: 0x7F is read as 127, and the first PDO listed, a
    // receive PDO, gets COB-ID 0x27F.
    const auto withNode = runCli({QStringLiteral("eds-objects"), kDrive, QStringLiteral("--json"),
                                  QStringLiteral("--node"), QStringLiteral("0x7F")});
    ASSERT_EQ(withNode.status, kSuccess);
    const QJsonObject document = QJsonDocument::fromJson(withNode.out.toUtf8()).object();
    EXPECT_EQ(document[u"nodeId"].toInt(), 127);
    const QJsonObject rpdo = document[u"pdos"].toArray()[0].toObject();
    EXPECT_EQ(rpdo[u"cobId"].toInt(), 0x27F);
    EXPECT_EQ(rpdo[u"direction"].toString(), u"receive");
    EXPECT_TRUE(rpdo[u"offered"].toBool());
    EXPECT_EQ(rpdo[u"mapped"].toArray()[0].toObject()[u"name"].toString(), u"Controlword");
    // The fourth PDO listed is refused with the key tooLong.
    const QJsonObject tooLong = document[u"pdos"].toArray()[3].toObject();
    EXPECT_EQ(tooLong[u"notOfferedBecause"].toString(), u"tooLong");
    const QJsonObject first = document[u"objects"].toArray()[0].toObject();
    EXPECT_EQ(first[u"index"].toInt(), 0x1000);
    const QJsonObject type = first[u"subIndices"].toArray()[0].toObject();
    EXPECT_EQ(type[u"dataTypeName"].toString(), u"UNSIGNED32");
    EXPECT_EQ(type[u"access"].toString(), u"const");
    EXPECT_EQ(type[u"size"].toInt(), 4);
    // The fixture reads without problems, so the problems array must be empty.
    EXPECT_TRUE(document[u"problems"].toArray().isEmpty());

    // With the option before the file and no --node, a COB-ID that needs the node ID is null in
    // JSON, and the PDO is refused with cobIdNotKnown.
    const auto withoutNode =
        runCli({QStringLiteral("eds-objects"), QStringLiteral("--json"), kDrive});
    const QJsonObject open = QJsonDocument::fromJson(withoutNode.out.toUtf8()).object();
    EXPECT_TRUE(open[u"nodeId"].isNull());
    EXPECT_TRUE(open[u"pdos"].toArray()[0].toObject()[u"cobId"].isNull());
    EXPECT_EQ(open[u"pdos"].toArray()[0].toObject()[u"notOfferedBecause"].toString(),
              u"cobIdNotKnown");
}

TEST(EdsObjectsCommand, ProblemsGiveStatusOneAndAnUnreadableFileNamesItself) {
    QTemporaryDir folder;
    const QString broken = folder.filePath(QStringLiteral("broken.eds"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The fifth line is neither a section, a pair nor a comment; it is reported in the listing and
    // left out, and that problem alone makes the status 1.
    file.write("[1000]\nParameterName=Type\nDataType=0x0007\nAccessType=ro\nbroken\n");
    file.close();
    const auto listed = runCli({QStringLiteral("eds-objects"), broken});
    EXPECT_EQ(listed.status, kFailure);
    EXPECT_TRUE(listed.out.contains(
        u"line 5: not a section name, a key=value pair or a comment; left out"));

    const QString missing = folder.filePath(QStringLiteral("missing.eds"));
    // A file that cannot be opened is reported on standard error with its path, and nothing is
    // written to standard output.
    const auto unreadable = runCli({QStringLiteral("eds-objects"), missing});
    EXPECT_EQ(unreadable.status, kFailure);
    EXPECT_TRUE(
        unreadable.err.startsWith(QStringLiteral("Error! Cannot read the file ") + missing));
    EXPECT_TRUE(unreadable.out.isEmpty());
}

// What a device file names reaches a terminal with its control characters escaped: ESC, BEL,
// a C1 control (U+009B) and a CR inside a value.
TEST(EdsObjectsCommand, TextEscapesControlCharacters) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hostile.eds"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // ESC sits in ProductName, BEL in VendorName, the two UTF-8 bytes of U+009B in a
    // ParameterName, and ESC inside the value of AccessType.
    file.write(
        "[DeviceInfo]\nProductName=P\x1b[2J\nVendorName=V\x07\n"
        "[1000]\nParameterName=N\xc2\x9b"
        "31m\nDataType=7\nAccessType=ro\n"
        "[1001]\nParameterName=R\nDataType=5\nAccessType=r\x1bw\n");
    file.close();
    const auto listed = runCli({QStringLiteral("eds-objects"), path});
    // Each control character must appear as a backslash-x escape, so the listing still begins with
    // the product and vendor, and the loop below checks that no raw control character is left.
    EXPECT_TRUE(listed.out.startsWith(uR"(P\x1b[2J (V\x07))")) << listed.out.toStdString();
    EXPECT_TRUE(listed.out.contains(uR"(-    N\x9b31m)"));
    EXPECT_TRUE(listed.out.contains(uR"(the value of AccessType is not understood: r\x1bw)"));
    for (const QChar control : {QChar(0x1B), QChar(0x07), QChar(0x9B)})
        EXPECT_FALSE(listed.out.contains(control));
}

TEST(EdsObjectsCommand, RefusesANodeIdOutOfRangeAndStrayOperands) {
    // Node IDs 0 and 128 fall outside 1 to 127. With --node missing its value, no file, two files,
    // and --strict, which this command does not take, each case must exit with the usage status.
    const QStringList usages[] = {
        {QStringLiteral("eds-objects"), kDrive, QStringLiteral("--node"), QStringLiteral("0")},
        {QStringLiteral("eds-objects"), kDrive, QStringLiteral("--node"), QStringLiteral("128")},
        {QStringLiteral("eds-objects"), kDrive, QStringLiteral("--node")},
        {QStringLiteral("eds-objects"), QStringLiteral("--json")},
        {QStringLiteral("eds-objects"), kDrive, kDrive},
        {QStringLiteral("eds-objects"), kDrive, QStringLiteral("--strict")},
    };
    for (const QStringList& arguments : usages)
        EXPECT_EQ(runCli(arguments).status, kUsage) << arguments.join(u' ').toStdString();
}

QString sourceFile(const char* path) {
    // Paths are resolved two folders above the fixture folder, where the manual page source and
    // the README are read from.
    QFile file(QStringLiteral(TESSELLOR_FIXTURES "/../../") + QLatin1String(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(file.readAll());
}

// The words between `from` and `to` in `text` that `pattern` captures.
std::set<QString> wordsBetween(const QString& text, const QString& from, const QString& to,
                               const QRegularExpression& pattern) {
    // Capture group 1 of each match is collected from the text between the end of from and the
    // next occurrence of to; repeated words merge in the set.
    const qsizetype found = text.indexOf(from);
    EXPECT_GE(found, 0) << from.toStdString();
    const qsizetype start = found + from.size();
    const qsizetype end = text.indexOf(to, start);
    std::set<QString> words;
    for (const QRegularExpressionMatch& match :
         pattern.globalMatch(QStringView(text).sliced(start, end - start)))
        words.insert(match.captured(1));
    return words;
}

// The manual page and the README name exactly the reasons the JSON gives.
TEST(EdsObjectsCommand, EveryReasonAPdoIsNotOfferedIsDocumented) {
    using eds::EdsPdo;
    // Keys are built for each Refusal value numbered above None up to TooLong, so the documents
    // must name exactly those.
    std::set<QString> keys;
    for (int k = static_cast<int>(EdsPdo::Refusal::None) + 1;
         k <= static_cast<int>(EdsPdo::Refusal::TooLong); ++k)
        keys.insert(QLatin1String(refusalKey(static_cast<EdsPdo::Refusal>(k))));
    // In the manual page, each reason is a line starting with .B or .BR and then the word, between
    // the notOfferedBecause paragraph and the .B problems entry.
    EXPECT_EQ(wordsBetween(sourceFile("packaging/man/tessellor-cli.1.in"),
                           QStringLiteral(".B notOfferedBecause\nwhy not:"),
                           QStringLiteral(".B problems"),
                           QRegularExpression(QStringLiteral("^\\.BR? ([a-zA-Z]+)"),
                                              QRegularExpression::MultilineOption)),
              keys);
    // In the README, the reasons are backquoted words between the notOfferedBecause label and the
    // closing "), and".
    EXPECT_EQ(
        wordsBetween(sourceFile("README.md"), QStringLiteral("(`notOfferedBecause`:"),
                     QStringLiteral("), and"), QRegularExpression(QStringLiteral("`([a-zA-Z]+)`"))),
        keys);
}

}  // namespace
}  // namespace tessellor::cli
