#pragma once

#include <QUrl>

namespace tessellor::ui {

// The maker's home page, reached from the main window's web label and the about box.
QUrl makerHomePage();

// Opens `url` in the default web browser.
void openInBrowser(const QUrl& url);

// A label text showing `caption` as a link to `target`; without a target the click is handled
// by the label's owner.
QString linkText(const QString& caption, const QUrl& target = QUrl());

}  // namespace tessellor::ui
