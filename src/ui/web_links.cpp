/*
 * Opens web addresses in the user's browser, and builds the maker's home page address and the
 * markup for link labels. On X11 or Wayland desktops it starts xdg-open itself, so that a failure
 * shown only by its exit status can still be reported. Elsewhere it relies on Qt's desktop
 * services, which answer at once.
 */
#include "ui/web_links.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include "base/identity.h"
#include "text/messenger.h"
#include "ui/ui_texts.h"

namespace tessellor::ui {
namespace {

void tellNoBrowser(const QUrl& url, Messenger& messenger) {
    messenger.error(Message(texts::kNoBrowser).value(url.toString()));
}

// On a Linux desktop the browser is reached through xdg-open, which tells that it found none
// only by its exit status: started as a program of its own, it is heard.
QString desktopOpener() {
    const QString platform = QGuiApplication::platformName();
    // Any other platform, or no xdg-open on the path, gives an empty string, and the caller falls
    // back to desktop services.
    if (platform != u"xcb" && !platform.startsWith(u"wayland"))
        return {};
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

void openThrough(const QString& opener, const QUrl& url, Messenger& messenger, QObject* owner) {
    auto* process = new QProcess(owner);
    process->setProcessChannelMode(QProcess::MergedChannels);
    const auto failed = [process, url, &messenger] {
        process->deleteLater();
        tellNoBrowser(url, messenger);
    };
    QObject::connect(
        process, &QProcess::finished, owner,
        [process, failed](int status, QProcess::ExitStatus how) {
            if (how == QProcess::NormalExit && status == 0)
                process->deleteLater();
            else
                failed();
        },
        Qt::QueuedConnection);
    QObject::connect(
        process, &QProcess::errorOccurred, owner,
        [failed](QProcess::ProcessError error) {
            // Only a failed start is reported here, because finished is not emitted then. Crashes
            // and other errors end in finished, which reports them, so the user is never told
            // twice.
            if (error == QProcess::FailedToStart)
                failed();
        },
        Qt::QueuedConnection);
    process->start(opener, {QString::fromUtf8(url.toEncoded())});
}

}  // namespace

QUrl makerHomePage() {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QString::fromLatin1(identity::kMakerWebHost));
    url.setPath(QStringLiteral("/HOME/default.asp"));
    url.setQuery(QStringLiteral("frompg=") + QString::fromLatin1(identity::kSoftwareCode));
    return url;
}

void openInBrowser(const QUrl& url, Messenger& messenger, QObject* owner) {
    // An invalid address is dropped without any message.
    if (!url.isValid())
        return;
    if (const QString opener = desktopOpener(); !opener.isEmpty())
        openThrough(opener, url, messenger, owner);
    else if (!QDesktopServices::openUrl(url))
        tellNoBrowser(url, messenger);
}

QString linkText(const QString& caption, const QUrl& target) {
    const QString href =
        target.isEmpty() ? QStringLiteral("#") : QString::fromUtf8(target.toEncoded());
    return QStringLiteral("<a href=\"") + href.toHtmlEscaped() + QStringLiteral("\">") +
           caption.toHtmlEscaped() + QStringLiteral("</a>");
}

}  // namespace tessellor::ui
