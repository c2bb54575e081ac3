/*
 * Lists the language files across the language folders and finds a language's own name and flag
 * picture. It also holds the options dialog's state between load() and commit(): the language list
 * paged six slots at a time, the chosen language and the four option ticks. load() must run each
 * time the dialog shows, and paging and slot lookups work from its sorted list.
 */
#include "program/software_options.h"

#include <QDir>
#include <algorithm>

#include "app/program_folder.h"
#include "base/file_read.h"
#include "base/paths.h"
#include "text/text_table.h"

namespace tessellor {
namespace {

constexpr char kLanguageSuffix[] = ".lng";
// A translation's first line names the program and the language: "Tessellor - Deutsch".
const QString kTitleStart = QStringLiteral("Tessellor - ");
constexpr qint64 kTitleBytes = 256;

}  // namespace

OptionEnabling Update_CheckBox(const OptionChecks& checks) {
    OptionEnabling enabling;
    enabling.updateBox = checks.internet;
    enabling.checkButton = enabling.updateBox && checks.update;
    return enabling;
}

QStringList Create_Lang_List(const QStringList& languageFolders) {
    QStringList names;
    for (const QString& folder : languageFolders) {
        // Names are gathered unsorted from every folder; removeDuplicates is case-sensitive, so
        // "German.lng" and "german.lng" would both stay.
        names += QDir(folder).entryList({QStringLiteral("*") + QLatin1String(kLanguageSuffix)},
                                        QDir::Files | QDir::CaseSensitive, QDir::Unsorted);
    }
    names.removeDuplicates();
    std::sort(names.begin(), names.end(), [](const QString& left, const QString& right) {
        return left.compare(right, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QStringList languageNames(const QStringList& languageFolders) {
    QStringList names = Create_Lang_List(languageFolders);
    for (QString& name : names)
        name.chop(int(sizeof kLanguageSuffix) - 1);
    return names;
}

QString languageOwnName(const QStringList& languageFolders, const QString& language) {
    const QString path = findFileIn(languageFolders, language + QLatin1String(kLanguageSuffix));
    QByteArray start;
    // Only the first 256 bytes are read, which is enough for the title line. A title that lacks
    // the prefix, is empty, or holds a non-printable character falls back to the file name.
    if (path.isEmpty() || readFileStart(path, kTitleBytes, start).failed())
        return language;
    const QString title = splitLines(decodeLanguageFile(start)).value(0).trimmed();
    const QString name = title.mid(kTitleStart.size()).trimmed();
    const bool printable =
        std::all_of(name.begin(), name.end(), [](QChar c) { return c.isPrint(); });
    return title.startsWith(kTitleStart) && !name.isEmpty() && printable ? name : language;
}

QString flagPicture(const QStringList& languageFolders, const QString& language) {
    for (const QString& name :
         {language + QStringLiteral(".bmp"), QStringLiteral("DefaultFlag.bmp")}) {
        if (const QString path = findFileIn(languageFolders, name); !path.isEmpty())
            return path;
    }
    return {};
}

void SoftwareOptions::load(const ProgramSettings& settings, const QStringList& languageFolders) {
    Language_In_Use = settings.language;
    SL_Languages = Create_Lang_List(languageFolders);
    page_ = 1;
    checks = {settings.enableInternet, settings.enableUpdate, settings.enableJumpFieldTables,
              settings.doubleClickAutoSize};
}

int SoftwareOptions::pageCount() const {
    // Rounds up, so 7 languages give (7 + 5) / 6 = 2 pages.
    return static_cast<int>((SL_Languages.size() + kSlotsPerPage - 1) / kSlotsPerPage);
}

void SoftwareOptions::Next() {
    // The page advances only while a later page exists.
    if (pageCount() >= page_ + 1)
        ++page_;
}

void SoftwareOptions::Previous() {
    if (page_ - 1 > 0)
        --page_;
}

QString SoftwareOptions::slotLanguage(int slot) const {
    // Page 2, slot 3 is entry 6 * 1 + 3 = 9; a slot out of range or an entry past the list gives
    // an empty name.
    const qsizetype entry = qsizetype(kSlotsPerPage) * (page_ - 1) + slot;
    if (slot < 0 || slot >= kSlotsPerPage || entry >= SL_Languages.size())
        return {};
    return SL_Languages[entry].chopped(int(sizeof kLanguageSuffix) - 1);
}

void SoftwareOptions::commit(ProgramSettings& settings) const {
    settings.language = Language_In_Use;
    settings.enableInternet = checks.internet;
    settings.enableUpdate = checks.update;
    settings.enableJumpFieldTables = checks.jumpFieldTables;
    settings.doubleClickAutoSize = checks.autoSize;
}

}  // namespace tessellor
