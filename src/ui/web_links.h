#pragma once

#include <QUrl>

class QObject;

namespace tessellor {
class Messenger;
}

namespace tessellor::ui {

// The maker's home page, reached from the main window's web label and the about box.
QUrl makerHomePage();

// Opens `url` in the default web browser; where none can open it, tells the user the address,
// at once or as soon as that is known. `owner` outlives the wait: what is told after it has
// gone is dropped.
void openInBrowser(const QUrl& url, Messenger& messenger, QObject* owner);

// A label text showing `caption` as a link to `target`; without a target the click is handled
// by the label's owner.
QString linkText(const QString& caption, const QUrl& target = QUrl());

}  // namespace tessellor::ui
