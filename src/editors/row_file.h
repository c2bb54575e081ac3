#pragma once

#include <QString>
#include <initializer_list>
#include <optional>
#include <pugixml.hpp>
#include <span>
#include <vector>

#include "text/message.h"

namespace tessellor {

// A project file of sections holding `row` elements, as read by the editors, the image builder
// and the description writers. The first top-level node must be the root element and every
// section asked for must be there; anything else is reported as an unreadable file.
class RowFile {
  public:
    // Loads `path` and finds each section by its path below the root, such as
    // "EtherCAT_Slave_Variables/EtherCAT_Slave_To_Master". On failure returns nothing and sets
    // `error` to a message naming the file and what is wrong.
    static std::optional<RowFile> load(const QString& path,
                                       std::initializer_list<const char*> sectionPaths,
                                       Message& error);
    static std::optional<RowFile> load(const QString& path,
                                       std::span<const char* const> sectionPaths, Message& error);

    // The element children of section `index` (in the order asked for), in file order; their
    // element names are not checked.
    const std::vector<pugi::xml_node>& rows(size_t index) const { return sections_[index]; }

    // Attribute text of a row; empty when missing.
    static QString value(pugi::xml_node row, const char* attribute);

  private:
    RowFile() : document_(std::make_shared<pugi::xml_document>()) {}

    std::shared_ptr<pugi::xml_document> document_;
    std::vector<std::vector<pugi::xml_node>> sections_;
};

// "Error! Cannot read the file " + path + " : " + reason.
Message unreadableFileMessage(const QString& path, const Message& reason);

}  // namespace tessellor
