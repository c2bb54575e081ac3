#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "project/project_layouts.h"
#include "project/row_texts.h"
#include "text/file_messages.h"
#include "text/message.h"
#include "text/result.h"

namespace tessellor {

// How a reader opens its messages about a place in a file: the text before the path, the one
// before the section name and the one before the row number.
struct PlaceWording {
    int file;
    int section;
    int row;
};

// "Error in the file " path ", section " section ", row " row.
inline constexpr PlaceWording kErrorInFileWording{texts::kErrorInFile, texts::kInSection,
                                                  texts::kAtRow};

class RowSection;

// One row of a section as a reader walks it: its values, and the place it stands, so that every
// message about it names the file, the section and the row (from 1) the same way.
class RowCursor {
  public:
    RowCursor(const RowSection& section, qsizetype index) : section_(&section), index_(index) {}

    // Attribute text of the row; empty when missing.
    QString value(const char* attribute) const;
    // The attribute read by the integer text rule, without making a text of it first; nothing
    // when it is missing or not a number.
    std::optional<std::int32_t> number(const char* attribute) const;
    std::optional<std::int64_t> wideNumber(const char* attribute) const;
    qsizetype number() const { return index_ + 1; }

    // The file, the section and this row, in `wording`.
    Message place(const PlaceWording& wording = kErrorInFileWording) const;
    // ... ": the value \"" value "\" of " attribute, then the text `reason`.
    Message valueError(const char* attribute, int reason) const;

    RowCursor& operator++() {
        ++index_;
        return *this;
    }
    const RowCursor& operator*() const { return *this; }
    bool operator!=(const RowCursor& other) const { return index_ != other.index_; }

  private:
    const RowSection* section_;
    qsizetype index_;
};

// The element children of one section, in file order; their element names are not checked.
class RowSection {
  public:
    RowSection(QString path, const char* name, std::vector<pugi::xml_node> rows)
        : path_(std::move(path)), name_(name), rows_(std::move(rows)) {}

    qsizetype size() const { return std::ssize(rows_); }
    pugi::xml_node node(qsizetype index) const { return rows_[static_cast<size_t>(index)]; }
    RowCursor row(qsizetype index) const { return RowCursor(*this, index); }
    RowCursor begin() const { return row(0); }
    RowCursor end() const { return row(size()); }

    const QString& path() const { return path_; }
    const char* name() const { return name_; }

    // The file and this section, in `wording`.
    Message place(const PlaceWording& wording = kErrorInFileWording) const;
    // Fails, naming the file and section, when the section holds more than `limit` rows.
    Status countFits(int limit) const;
    // Keeps the first `count` rows only.
    void keepFirst(qsizetype count) {
        if (count < size())
            rows_.resize(static_cast<size_t>(count));
    }

  private:
    QString path_;
    const char* name_;
    std::vector<pugi::xml_node> rows_;
};

// While it lives, every RowFile read of `path` reads `bytes` instead, as if the file held them:
// the checks of a project as it would be once an editor saves its tables. One at a time, on the
// thread that reads.
class RowFileStandIn {
  public:
    RowFileStandIn(QString path, QByteArray bytes);
    ~RowFileStandIn();
    RowFileStandIn(const RowFileStandIn&) = delete;
    RowFileStandIn& operator=(const RowFileStandIn&) = delete;
};

// A project file of sections holding `row` elements, as read by the editors, the image builder
// and the description writers. The first top-level node must be the root element and every
// section of the layout must be there; anything else is reported as an unreadable file.
class RowFile {
  public:
    // Loads `path` and finds each section of `layout` by its path below the root. A failure
    // names the file and what is wrong.
    static Result<RowFile> load(const QString& path, const project::FileLayout& layout);
    // As load, but a missing file gives no RowFile and no error.
    static Result<std::optional<RowFile>> loadIfPresent(const QString& path,
                                                        const project::FileLayout& layout);
    // Loads `path` when it exists and hands it to `read`: a missing file is read as nothing, a
    // file that cannot be loaded fails as load does.
    static Status readIfPresent(const QString& path, const project::FileLayout& layout,
                                const std::function<Status(const RowFile&)>& read);

    // Section `index` of the layout.
    const RowSection& section(size_t index) const { return sections_[index]; }
    RowSection& section(size_t index) { return sections_[index]; }

    // Attribute text of a row; empty when missing.
    static QString value(pugi::xml_node row, const char* attribute);

  private:
    RowFile() : document_(std::make_shared<pugi::xml_document>()) {}

    std::shared_ptr<pugi::xml_document> document_;
    std::vector<RowSection> sections_;
};

}  // namespace tessellor
