#pragma once

#include <QString>
#include <QStringList>

#include "app/program_settings.h"

namespace tessellor {

// The ticks of the four option boxes.
struct OptionChecks {
    bool internet = false;         // CB_En_Con
    bool update = false;           // CB_Update
    bool jumpFieldTables = false;  // CB_Soft_Set_Jump_Table
    bool autoSize = false;         // CB_DoubleClick_Auto_Size
};

// Which of the dependent controls may be used: the update box only with the Internet allowed,
// the check button only while the update box is usable and ticked. A disabled box keeps its tick.
struct OptionEnabling {
    bool updateBox = false;
    bool checkButton = false;
};
OptionEnabling Update_CheckBox(const OptionChecks& checks);

// The language files ("*.lng", files only) in any of `languageFolders`, each name once, sorted
// without regard to case.
QStringList Create_Lang_List(const QStringList& languageFolders);
// The languages of Create_Lang_List: the file names without ".lng".
QStringList languageNames(const QStringList& languageFolders);

// The name a language gives itself, which the options dialog shows: the title line of its file
// ("Tessellor - Deutsch" gives "Deutsch"), else the file's name ("English").
QString languageOwnName(const QStringList& languageFolders, const QString& language);

// The picture of a language slot: `<language>.bmp`, else DefaultFlag.bmp, each looked up in
// `languageFolders` in order; empty when there is none.
QString flagPicture(const QStringList& languageFolders, const QString& language);

// The state of the options dialog: the language list shown six to a page, the language chosen
// in the dialog and the four boxes. Nothing here changes the settings before commit().
class SoftwareOptions {
  public:
    static constexpr int kSlotsPerPage = 6;

    // From the settings, on every showing: the language in use, page 1, the four flags.
    void load(const ProgramSettings& settings, const QStringList& languageFolders);

    int pageCount() const;
    int page() const { return page_; }
    bool previousVisible() const { return page_ > 1; }
    bool nextVisible() const { return page_ != pageCount(); }
    void Next();
    void Previous();
    // The language in slot `slot` (0..5) of the page shown, or empty when the slot is unused.
    QString slotLanguage(int slot) const;

    const QStringList& languages() const { return SL_Languages; }
    const QString& languageInUse() const { return Language_In_Use; }
    void setLanguageInUse(const QString& language) { Language_In_Use = language; }

    OptionChecks checks;

    // OK: the chosen language and the four ticks become the settings.
    void commit(ProgramSettings& settings) const;

  private:
    QStringList SL_Languages;
    int page_ = 1;
    QString Language_In_Use;
};

}  // namespace tessellor
