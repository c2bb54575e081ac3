/*
 * Builds the project check's warnings and the row files its rules read. rowWarning and
 * parGenWarning each fill a Finding of Warning severity. rowsIfReadable loads a row file and trims
 * every section, so that the rules look only at rows the device image takes.
 */
#include "lint/finding.h"

#include <QFileInfo>

#include "lint/lint_texts.h"
#include "map/data_map.h"

namespace tessellor::lint {

Finding rowWarning(const char* rule, const RowSection& section, const RowCursor& row,
                   const char* column, const Message& what) {
    // The section name goes both into the message and into the finding's section field, so it is
    // converted once.
    const QString sectionName = QString::fromLatin1(section.name());
    const int number = static_cast<int>(row.number());
    Message message = Message(texts::kLintSection)
                          .value(sectionName)
                          .text(texts::kLintRow)
                          .value(number)
                          .text(texts::kLintColon)
                          .append(what);
    // Only the file name of the section's path goes into the finding, not the directories.
    return {Severity::Warning,
            rule,
            QFileInfo(section.path()).fileName(),
            sectionName,
            number,
            QString::fromLatin1(column),
            message};
}

Finding parGenWarning(const char* rule, par_gen::Element element, const Message& message) {
    return {Severity::Warning,
            rule,
            QString::fromLatin1(project::kParGenFile.fileName),
            {},
            0,
            QString::fromLatin1(par_gen::elementName(element)),
            message};
}

std::optional<RowFile> rowsIfReadable(const QString& path, const project::FileLayout& layout) {
    Result<std::optional<RowFile>> loaded = RowFile::loadIfPresent(path, layout);
    if (!loaded || !*loaded)
        return std::nullopt;
    RowFile& file = **loaded;
    for (size_t index = 0; index < layout.sections.size(); ++index) {
        const std::optional<data_map::Table> table =
            data_map::tableOf(layout, static_cast<int>(index));
        // A section that has a data-map table keeps that table's row count; a section without one
        // keeps its layout capacity.
        file.section(index).keepFirst(table ? data_map::sourceOf(*table).rows
                                            : layout.sections[index].capacity);
    }
    return std::move(file);
}

}  // namespace tessellor::lint
