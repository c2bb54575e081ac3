#include "program/version_check.h"

#include "base/identity.h"
#include "base/text_trim.h"

namespace tessellor {
namespace {

constexpr char kNoVersion[] = "VER. 0.000";

QUrl onService(const QString& path) {
    QUrl url = serviceBaseUrl();
    url.setPath(url.path() + path);
    return url;
}

}  // namespace

QUrl serviceBaseUrl() {
    const QString configured = qEnvironmentVariable("TESSELLOR_SERVICE_URL");
    if (!configured.isEmpty())
        return QUrl(configured.endsWith(u'/') ? configured.chopped(1) : configured);
    return QUrl(QStringLiteral("https://") + QString::fromLatin1(identity::kMakerWebHost));
}

QUrl versionQueryUrl() {
    QUrl url = onService(QStringLiteral("/home/download/GetversionSW.asp"));
    url.setQuery(QStringLiteral("nomesw=") + QString::fromLatin1(identity::kSoftwareCode));
    return url;
}

QUrl downloadPageUrl() {
    QUrl url = onService(QStringLiteral("/Home/download/download.asp"));
    url.setFragment(QString::fromLatin1(identity::kHardwareCode));
    return url;
}

// The digit before the point and the three after it: "1.005" is 1005. Only the four digits
// count as a number; a sign or a letter among them makes the text no version.
int Conv_Version(const QString& version) {
    const qsizetype blank = version.indexOf(u' ');
    const QString text =
        trimControl(blank < 0 ? QStringView(version) : QStringView(version).mid(blank + 1));
    if (text.size() < 5)
        return -1;
    const QString digits = QString(text[0]) + text[2] + text[3] + text[4];
    int number = 0;
    for (const QChar digit : digits) {
        if (digit < u'0' || digit > u'9')
            return -1;
        number = number * 10 + (digit.unicode() - u'0');
    }
    return number;
}

// "VER. 0.000" is the service's way of naming no version at all.
Result<bool> isNewerVersion(const QString& answer) {
    const QString trimmed = trimControl(answer).toUpper();
    if (trimmed == QLatin1String(kNoVersion))
        return false;
    const int offered = Conv_Version(trimmed);
    if (offered == -1)
        return Message(texts::kNoVersionInAnswer);
    return offered > Conv_Version(QString::fromLatin1(identity::kSoftwareVersion));
}

Result<bool> Check_Version(VersionSource& source) {
    const Result<QString> answer = source.fetch();
    if (!answer)
        return answer.error();
    return isNewerVersion(*answer);
}

std::shared_ptr<VersionSource> makeHttpVersionSource() {
    return std::make_shared<HttpVersionSource>();
}

}  // namespace tessellor
