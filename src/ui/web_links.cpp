#include "ui/web_links.h"

#include <QDesktopServices>

#include "base/identity.h"

namespace tessellor::ui {

QUrl makerHomePage() {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QString::fromLatin1(identity::kMakerWebHost));
    url.setPath(QStringLiteral("/HOME/default.asp"));
    url.setQuery(QStringLiteral("frompg=") + QString::fromLatin1(identity::kSoftwareCode));
    return url;
}

void openInBrowser(const QUrl& url) {
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

QString linkText(const QString& caption, const QUrl& target) {
    const QString href =
        target.isEmpty() ? QStringLiteral("#") : QString::fromUtf8(target.toEncoded());
    return QStringLiteral("<a href=\"") + href.toHtmlEscaped() + QStringLiteral("\">") +
           caption.toHtmlEscaped() + QStringLiteral("</a>");
}

}  // namespace tessellor::ui
