#pragma once

#include <QUrl>

namespace tessellor {
class Messenger;
}

namespace tessellor::ui {

// The maker's home page, reached from the main window's web label and the about box.
QUrl makerHomePage();

// Opens `url` in the default web browser; where none can open it, tells the user the address.
void openInBrowser(const QUrl& url, Messenger& messenger);

// A label text showing `caption` as a link to `target`; without a target the click is handled
// by the label's owner.
QString linkText(const QString& caption, const QUrl& target = QUrl());

}  // namespace tessellor::ui
