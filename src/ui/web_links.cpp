#include "ui/web_links.h"

#include <QDesktopServices>

#include "app/identity.h"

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

QString linkText(const QString& caption) {
    return QStringLiteral("<a href=\"#\">") + caption.toHtmlEscaped() + QStringLiteral("</a>");
}

}  // namespace tessellor::ui
