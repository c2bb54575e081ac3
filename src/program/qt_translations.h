#pragma once

#include <QString>
#include <QTranslator>

namespace tessellor {

// The translations of Qt's own texts (file dialogs, standard buttons, context menus) for the
// language shown, from the system's Qt translations (Debian: qt6-translations-l10n). Installed
// in the application while it lives; a language without them leaves Qt's English.
class QtTranslations {
  public:
    QtTranslations() = default;
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Shows Qt's texts in `language` (a language file's name, such as "German"). True when
    // translations for it were found and installed.
    bool show(const QString& language);

  private:
    QTranslator translator_;
    bool installed_ = false;
};

}  // namespace tessellor
