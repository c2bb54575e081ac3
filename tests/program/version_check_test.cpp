/*
 * Tests the check for a newer program version. Conv_Version turns the answer's text into a number,
 * and versionQueryUrl and downloadPageUrl build addresses under the service's base address.
 * HttpVersionSource fetches the answer through the loaded HTTP library, and Check_Version compares
 * the answer with the running version. Check_Version returns a Result whose error renders the
 * reason for any failure. A loopback HTTP server answers each request by replying, staying silent
 * or sending without end, and ServiceUrl sets the base address the code uses.
 */
#include "program/version_check.h"

#include <gtest/gtest.h>

#include <optional>

#include "program/curl_library.h"
#include "support/loopback_http_server.h"
#include "support/own_version.h"
#include "support/qt_printers.h"

namespace tessellor {
namespace {

using testing::LoopbackHttpServer;
using testing::versionAnswer;
using Behaviour = LoopbackHttpServer::Behaviour;

// A leading "VER." and blanks are skipped, and the text needs one digit, a point and three digits,
// so 1.5, 1.00x and +.123 give -1. For "1,0051", the comma stands for the point and the digits
// after the third are ignored, giving 1005.
TEST(ConvVersion, TakesTheDigitBeforeThePointAndTheThreeAfterIt) {
    const struct {
        const char* text;
        int number;
    } cases[] = {
        {"VER. 1.006", 1006}, {"1.006", 1006},    {"VER.  2.310 ", 2310}, {"VER. 1.5", -1},
        {"VER. ", -1},        {"VER. 1.00x", -1}, {"VER. +.123", -1},     {"VER. 1,0051", 1005},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Conv_Version(QString::fromLatin1(c.text)), c.number) << c.text;
}

TEST(VersionQuery, AddressesTheServiceWithThePathAndTheSoftwareCode) {
    // The base keeps its trailing slash, and each path is appended to it; the expected strings
    // keep the different letter case of home and Home exactly.
    const testing::ServiceUrl service(QStringLiteral("http://127.0.0.1:8080/mirror/"));
    EXPECT_EQ(versionQueryUrl().toString(),
              "http://127.0.0.1:8080/mirror/home/download/GetversionSW.asp?nomesw=CF52C41");
    EXPECT_EQ(downloadPageUrl().toString(),
              "http://127.0.0.1:8080/mirror/Home/download/download.asp#GW52C41");
}

// One answer scenario: how the server behaves, what it replies, whether a newer version is
// expected, and for a failure the start of its reason, since the library's own words may follow
// it.
struct AnswerCase {
    const char* name;
    Behaviour behaviour;
    QByteArray reply;
    std::optional<bool> newer;  // nothing: the check fails
    const char* reason;         // the start of the failure's reason
    // The default time-outs apply unless a case shortens them.
    HttpTimeOuts timeOuts = {};
};

// Names each parameterised case in the test output by its name field.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class VersionAnswer : public ::testing::TestWithParam<AnswerCase> {};

// A check that could not ask, or could not read the answer, says why.
TEST_P(VersionAnswer, DecidesWhetherANewerVersionExistsOrSaysWhyNot) {
    const AnswerCase& c = GetParam();
    LoopbackHttpServer server(c.behaviour, c.reply);
    const testing::ServiceUrl service(server.baseUrl());
    HttpVersionSource source(c.timeOuts);
    // The server is running and the base address points at it before the check, so the check's
    // request reaches this server.
    const Result<bool> newer = Check_Version(source);
    if (c.newer) {
        ASSERT_TRUE(newer) << newer.error().render().toStdString();
        EXPECT_EQ(*newer, *c.newer);
    } else {
        ASSERT_FALSE(newer);
        EXPECT_TRUE(newer.error().render().startsWith(QString::fromUtf8(c.reason)))
            << newer.error().render().toStdString();
    }
}

const auto answer = LoopbackHttpServer::answer;

// versionAnswer(1) must read as newer and versionAnswer() as the same version. Lowercase "ver.",
// blanks and a CRLF are accepted. Both 404 and 204 fail with the status in the reason, so an empty
// 204 body is not read as a version. A version followed by kMaxBodySize blanks exceeds the
// 4096-byte limit, and an endless body fails on the same limit.
INSTANTIATE_TEST_SUITE_P(
    Answers, VersionAnswer,
    ::testing::Values(
        AnswerCase{"newer", Behaviour::Reply, answer(versionAnswer(1), "200 OK"), true, ""},
        AnswerCase{"newer_with_blanks_and_line_end", Behaviour::Reply,
                   answer("  ver. 1.100\r\n", "200 OK"), true, ""},
        AnswerCase{"same", Behaviour::Reply, answer(versionAnswer(), "200 OK"), false, ""},
        AnswerCase{"none_in_small_letters", Behaviour::Reply, answer("ver. 0.000", "200 OK"), false,
                   ""},
        AnswerCase{"too_short", Behaviour::Reply, answer("VER. 1.5", "200 OK"), std::nullopt,
                   "the answer holds no version"},
        AnswerCase{"empty_body", Behaviour::Reply, answer("", "200 OK"), std::nullopt,
                   "the answer holds no version"},
        AnswerCase{"a_web_page", Behaviour::Reply, answer("<html>Welcome</html>", "200 OK"),
                   std::nullopt, "the answer holds no version"},
        AnswerCase{"error_status", Behaviour::Reply, answer(versionAnswer(1), "404 Not Found"),
                   std::nullopt, "the service answered with the HTTP status 404"},
        AnswerCase{"no_content_status", Behaviour::Reply, answer("", "204 No Content"),
                   std::nullopt, "the service answered with the HTTP status 204"},
        AnswerCase{
            "body_past_the_cap", Behaviour::Reply,
            answer(versionAnswer(1) + QByteArray(HttpVersionSource::kMaxBodySize, ' '), "200 OK"),
            std::nullopt, "the answer is longer than the limit, in bytes, of 4096"},
        AnswerCase{"endless_body",
                   Behaviour::Endless,
                   {},
                   std::nullopt,
                   "the answer is longer than the limit"},
        // A service that takes the request and never answers ends the wait at the time-out,
        // shortened here.
        AnswerCase{"never_answers",
                   Behaviour::Silent,
                   {},
                   std::nullopt,
                   "the service did not answer in time: ",
                   HttpTimeOuts{.totalMs = 200}}),
    [](const auto& info) { return std::string(info.param.name); });

// closedLoopbackUrl gives a loopback address with no listener, so the connection is refused, and
// the library's words follow the translated reason.
TEST(VersionAnswer, NoServerListeningSaysSo) {
    const testing::ServiceUrl service(testing::closedLoopbackUrl());
    HttpVersionSource source;
    const Result<bool> newer = Check_Version(source);
    ASSERT_FALSE(newer);
    EXPECT_TRUE(newer.error().render().startsWith(
        "the service refused the connection or cannot be reached: Failed to connect to 127.0.0.1"))
        << newer.error().render().toStdString();
}

// The common failures are said in the user's language, with the library's words after them.
TEST(TransferFailure, NamesTheCommonReasonsBeforeTheLibrarysWords) {
    // Each listed code with a wording of its own puts it before the library's text; a receive
    // error has none, so only the library's text is given.
    const struct {
        CURLcode code;
        const char* reason;
    } cases[] = {
        {CURLE_COULDNT_CONNECT, "the service refused the connection or cannot be reached: words"},
        {CURLE_OPERATION_TIMEDOUT, "the service did not answer in time: words"},
        {CURLE_COULDNT_RESOLVE_HOST, "the service's host name is not known: words"},
        {CURLE_COULDNT_RESOLVE_PROXY, "the service's host name is not known: words"},
        {CURLE_SSL_CONNECT_ERROR, "the secure connection (TLS) to the service failed: words"},
        {CURLE_PEER_FAILED_VERIFICATION,
         "the secure connection (TLS) to the service failed: words"},
        {CURLE_RECV_ERROR, "words"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(transferFailure(c.code, "words").render(), c.reason) << c.code;
}

// The first name matches no library, and the second loads but lacks the transfer calls; in both
// cases the reason carries the name.
TEST(HttpLibrary, OneThatCannotBeUsedIsNamedInTheReason) {
    // None of that name, and one that lacks the calls of a transfer.
    for (const auto& [name, version] : {std::pair{"tessellor-no-such-library", 4}, {"expat", 1}}) {
        const Result<const CurlLibrary*> library = curlLibrary(QString::fromLatin1(name), version);
        ASSERT_FALSE(library) << name;
        const QString reason = library.error().render();
        EXPECT_TRUE(reason.startsWith("the HTTP library could not be loaded: "))
            << reason.toStdString();
        EXPECT_TRUE(reason.contains(name)) << reason.toStdString();
    }
}

TEST(VersionRequest, IsAnHttp10GetWithTheExpectedHeaders) {
    LoopbackHttpServer server(Behaviour::Reply, LoopbackHttpServer::answer(versionAnswer()));
    const testing::ServiceUrl service(server.baseUrl());
    // fetch is called directly, so the request the server received can be examined afterwards.
    EXPECT_TRUE(HttpVersionSource().fetch());
    const QList<QByteArray> lines = server.request().split('\n');
    ASSERT_FALSE(lines.isEmpty());
    // The lines are split on LF and trimmed, which removes each CR before the request line and
    // headers are compared.
    EXPECT_EQ(lines[0].trimmed(), "GET /home/download/GetversionSW.asp?nomesw=CF52C41 HTTP/1.0");
    QList<QByteArray> headers;
    for (const QByteArray& line : lines.mid(1))
        headers << line.trimmed();
    EXPECT_TRUE(headers.contains(
        "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
    EXPECT_TRUE(headers.contains("User-Agent: Mozilla/3.0 (compatible; Indy Library)"));
    // No header may start with "cookie" in any letter case.
    for (const QByteArray& header : headers)
        EXPECT_FALSE(header.toLower().startsWith("cookie")) << header.toStdString();
}

}  // namespace
}  // namespace tessellor
