/*
 * Reads an INI-style device file into sections and key=value entries that are stored only as
 * offsets into one owned string, and keeps a capped list of line-numbered problems.
 * readIniSections strips trailing Ctrl-Z characters, walks the lines with forEachLine and records
 * headers and entries. It then drops each later section of a repeated name, building
 * sectionsByName_ for binary search. In each section it drops each later repeated key and prepares
 * the keys either as a sorted run in sortedEntries_, searched by halves, or compacted in file
 * order, searched in turn. Every IniSection points back at its IniSections, so a move must call
 * relink.
 */
#include "eds/ini_sections.h"

#include <QStringDecoder>
#include <algorithm>

#include "eds/eds_texts.h"
#include "text/text_indices.h"

namespace tessellor::eds {
namespace {

// A section of more keys than this is searched by halves; a smaller one in turn.
constexpr quint32 kKeysSearchedInTurn = 16;
constexpr char16_t kEndOfFile = 0x1A;

bool isComment(QStringView line) {
    return line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#');
}

bool isBlank(QChar character) {
    return character == u' ' || character == u'\t';
}

// A value without the comment that a ";" after a blank begins.
QStringView withoutComment(QStringView value) {
    // A ";" at the start or after a space or tab begins a comment, so "a;b" stays whole while "12
    // ;x" becomes "12"; the cut part is trimmed again to drop the blank before ";".
    for (qsizetype at = 0; at < value.size(); ++at) {
        if (value[at] == u';' && (at == 0 || isBlank(value[at - 1])))
            return value.first(at).trimmed();
    }
    return value;
}

int compareKeys(QStringView first, QStringView second) {
    return first.compare(second, Qt::CaseInsensitive);
}

// The lines of `text`, ended by LF, CR LF or CR alone.
template <typename Visit>
void forEachLine(QStringView text, Visit visit) {
    // Lines are numbered from 1, and a CR followed by LF ends only one line. A last line without
    // an ending is still visited, and an empty text visits nothing: "a\r\nb" gives (0,1,1) and
    // then (3,1,2).
    qsizetype start = 0;
    int number = 1;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] != u'\n' && text[at] != u'\r')
            continue;
        visit(start, at - start, number++);
        if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
            ++at;
        start = at + 1;
    }
    if (start < text.size())
        visit(start, text.size() - start, number);
}

}  // namespace

QStringView IniSection::name() const {
    return file_->at(nameStart_, nameLength_);
}

// A section with sortedFirst_ set is searched by halves in its run of sortedEntries_; any other is
// searched in turn over its entries, which readIniSections made contiguous from firstEntry_.
std::optional<IniValue> IniSection::value(QStringView key) const {
    const auto found = [this](quint32 entry) {
        const IniSections::Entry& e = file_->entries_[entry];
        return IniValue{file_->at(e.valueStart, e.valueLength), e.line};
    };
    if (sortedFirst_) {
        const auto begin = file_->sortedEntries_.begin() + *sortedFirst_;
        const auto end = begin + entryCount_;
        // The run was sorted with the same case-insensitive compareKeys, which lower_bound needs.
        // Repeated keys were removed, so at most one entry matches.
        const auto at =
            std::lower_bound(begin, end, key, [this](quint32 entry, QStringView wanted) {
                return compareKeys(file_->key(entry), wanted) < 0;
            });
        if (at != end && compareKeys(file_->key(*at), key) == 0)
            return found(*at);
        return std::nullopt;
    }
    for (quint32 entry = firstEntry_; entry < firstEntry_ + entryCount_; ++entry) {
        if (compareKeys(file_->key(entry), key) == 0)
            return found(entry);
    }
    return std::nullopt;
}

// The move constructor goes through move assignment, whose relink points each IniSection::file_ at
// the new object instead of the moved-from one. The offsets stay valid because they do not depend
// on where the text is stored.
IniSections::IniSections(IniSections&& other) noexcept {
    *this = std::move(other);
}

IniSections& IniSections::operator=(IniSections&& other) noexcept {
    problems = std::move(other.problems);
    text_ = std::move(other.text_);
    sections_ = std::move(other.sections_);
    entries_ = std::move(other.entries_);
    sortedEntries_ = std::move(other.sortedEntries_);
    sectionsByName_ = std::move(other.sectionsByName_);
    relink();
    return *this;
}

void IniSections::relink() {
    for (IniSection& section : sections_)
        section.file_ = this;
}

// sectionsByName_ is ordered by compareKeys and holds no repeated name, so one lower_bound finds
// the only match or none.
const IniSection* IniSections::section(QStringView name) const {
    const auto at = std::lower_bound(sectionsByName_.begin(), sectionsByName_.end(), name,
                                     [this](quint32 position, QStringView wanted) {
                                         return compareKeys(sections_[position].name(), wanted) < 0;
                                     });
    if (at == sectionsByName_.end() || compareKeys(sections_[*at].name(), name) != 0)
        return nullptr;
    return &sections_[*at];
}

// Any UTF-8 decoding error falls back to windows-1252 when the Qt build offers that codec, and
// otherwise to Latin-1, which accepts every byte.
QString deviceFileText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows1252("windows-1252");
    if (windows1252.isValid())
        return windows1252(bytes);
    return QString::fromLatin1(bytes);
}

LineProblem lineProblem(int line, int text) {
    return {line, Message(texts::kXmlLine).value(line).text(text)};
}

QString quoted(QStringView text) {
    constexpr qsizetype kQuotedLength = 100;
    if (text.size() <= kQuotedLength)
        return text.toString();
    return text.first(kQuotedLength).toString() + QStringLiteral("...");
}

// Once kMaxKept problems are kept, each further problem only raises omitted_ and returns a reset
// dropped_. The caller's chained value() and text() calls then land on a Message that is thrown
// away.
Message& LineProblems::add(int line, int text) {
    if (kept_.size() >= kMaxKept) {
        ++omitted_;
        dropped_ = Message();
        return dropped_;
    }
    kept_.push_back(lineProblem(line, text));
    return kept_.back().message;
}

// The cap is not applied here, so kept_ may grow past kMaxKept until inLineOrder trims it.
void LineProblems::add(LineProblems&& other) {
    omitted_ += other.omitted_;
    kept_.insert(kept_.end(), std::make_move_iterator(other.kept_.begin()),
                 std::make_move_iterator(other.kept_.end()));
}

// Stable sorting keeps the order of problems on one line. If merging left 1200 kept problems, 1000
// are returned and omitted_ grows by 200.
std::vector<LineProblem> LineProblems::inLineOrder() && {
    std::stable_sort(
        kept_.begin(), kept_.end(),
        [](const LineProblem& one, const LineProblem& other) { return one.line < other.line; });
    if (kept_.size() > kMaxKept) {
        omitted_ += static_cast<qsizetype>(kept_.size() - kMaxKept);
        kept_.resize(kMaxKept);
    }
    return std::move(kept_);
}

IniSections readIniSections(QString text) {
    IniSections file;
    qsizetype length = text.size();
    while (length > 0 && text[length - 1] == kEndOfFile)
        --length;
    text.truncate(length);
    file.text_ = std::move(text);
    const QStringView all(file.text_);
    // This holds only while file.text_ is not changed after this point, since the views are taken
    // from it.
    const auto offset = [&all](QStringView part) {
        return static_cast<quint32>(part.data() - all.data());
    };
    std::vector<IniSection> sections;
    forEachLine(all, [&](qsizetype start, qsizetype size, int lineNumber) {
        const QStringView line = all.mid(start, size).trimmed();
        if (isComment(line))
            return;
        // Requiring more than two characters makes "[]" no section; it then has no "=" and is
        // reported as a broken line. "[ ]" gives a section with an empty name.
        if (line.startsWith(u'[') && line.endsWith(u']') && line.size() > 2) {
            const QStringView name = line.mid(1, line.size() - 2).trimmed();
            IniSection section;
            // An empty name or value is stored as start 0 and length 0 rather than taking its
            // position.
            section.nameStart_ = name.isEmpty() ? 0 : offset(name);
            section.nameLength_ = static_cast<quint32>(name.size());
            section.line_ = lineNumber;
            section.firstEntry_ = static_cast<quint32>(file.entries_.size());
            sections.push_back(section);
            return;
        }
        const qsizetype equals = line.indexOf(u'=');
        // A line without "=" gives -1, and one beginning with "=" gives 0, which is an empty key;
        // both are broken lines.
        if (equals <= 0) {
            file.problems.add(lineNumber, texts::kIniBrokenLine);
            return;
        }
        if (sections.empty()) {
            file.problems.add(lineNumber, texts::kIniKeyOutsideSection);
            return;
        }
        const QStringView key = line.left(equals).trimmed();
        const QStringView value = withoutComment(line.mid(equals + 1).trimmed());
        // Entries are appended in file order, so the entries of a section follow one another from
        // its firstEntry_.
        file.entries_.push_back({offset(key), static_cast<quint32>(key.size()),
                                 value.isEmpty() ? 0 : offset(value),
                                 static_cast<quint32>(value.size()), lineNumber});
        ++sections.back().entryCount_;
    });
    for (IniSection& section : sections)
        section.file_ = &file;

    // A section named a second time is left out, its keys with it.
    std::vector<quint32> byName(sections.size());
    for (quint32 at = 0; at < byName.size(); ++at)
        byName[at] = at;
    // A stable sort keeps equal names in file order, so the first occurrence stays kept and each
    // later one is marked as repeated.
    std::stable_sort(byName.begin(), byName.end(), [&sections](quint32 first, quint32 second) {
        return compareKeys(sections[first].name(), sections[second].name()) < 0;
    });
    std::vector<bool> again(sections.size(), false);
    for (size_t at = 1; at < byName.size(); ++at) {
        const IniSection& section = sections[byName[at]];
        if (compareKeys(sections[byName[at - 1]].name(), section.name()) != 0)
            continue;
        again[byName[at]] = true;
        file.problems.add(section.line_, texts::kIniSectionAgain1)
            .value(section.name().toString())
            .text(texts::kIniSectionAgain2);
    }
    for (size_t at = 0; at < sections.size(); ++at) {
        if (!again[at])
            file.sections_.push_back(sections[at]);
    }
    for (const quint32 position : byName) {
        if (!again[position])
            file.sectionsByName_.push_back(position);
    }
    // The positions of the sections kept, by name.
    std::vector<quint32> keptAt(sections.size(), 0);
    // Maps the old positions to positions in file.sections_. For sections "A","B","a", byName is
    // [0,2,1] and the third is dropped, so sectionsByName_ becomes [0,1].
    for (quint32 kept = 0, at = 0; at < sections.size(); ++at) {
        if (!again[at])
            keptAt[at] = kept++;
    }
    for (quint32& position : file.sectionsByName_)
        position = keptAt[position];

    // A key named a second time in its section is left out; the first one holds.
    for (IniSection& section : file.sections_) {
        const quint32 first = section.firstEntry_;
        std::vector<quint32> sorted(section.entryCount_);
        for (quint32 at = 0; at < section.entryCount_; ++at)
            sorted[at] = first + at;
        // A stable sort keeps equal keys in file order, so the first occurrence survives.
        std::stable_sort(sorted.begin(), sorted.end(), [&file](quint32 one, quint32 other) {
            return compareKeys(file.key(one), file.key(other)) < 0;
        });
        std::vector<quint32> kept;
        for (size_t at = 0; at < sorted.size(); ++at) {
            if (at > 0 && compareKeys(file.key(sorted[at - 1]), file.key(sorted[at])) == 0) {
                const IniSections::Entry& entry = file.entries_[sorted[at]];
                file.problems.add(entry.line, texts::kIniKeyAgain1)
                    .value(file.key(sorted[at]).toString())
                    .text(texts::kIniKeyAgain2);
                continue;
            }
            kept.push_back(sorted[at]);
        }
        section.entryCount_ = static_cast<quint32>(kept.size());
        // In a section of more than 16 keys, entries_ is left as it was, repeats included; lookups
        // reach only the kept indices through sortedEntries_.
        if (kept.size() > kKeysSearchedInTurn) {
            section.sortedFirst_ = static_cast<quint32>(file.sortedEntries_.size());
            file.sortedEntries_.insert(file.sortedEntries_.end(), kept.begin(), kept.end());
            continue;
        }
        // Few keys: kept in file order where they stand, searched in turn.
        std::sort(kept.begin(), kept.end());
        for (size_t at = 0; at < kept.size(); ++at)
            file.entries_[first + at] = file.entries_[kept[at]];
    }
    return file;
}

}  // namespace tessellor::eds
