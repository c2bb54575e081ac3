#include "descriptions/eds_content.h"

#include <algorithm>

#include "app/integer_text.h"
#include "descriptions/description_file.h"
#include "descriptions/description_texts.h"

namespace tessellor {
namespace {

constexpr const char* kPdoSections[] = {"Receive_PDO", "Transmit_PDO"};
constexpr const char* kSdoSections[] = {"SDO_Read", "SDO_Write"};

// A PDO's COB-ID (0 when not a number) and Dimension (8 when not a number). A Dimension outside
// 1..8 cannot be mapped and stops the generation.
bool readPdoList(const QString& path, const char* section, const std::vector<pugi::xml_node>& rows,
                 std::vector<PdoSummaryEntry>& list, Message& error) {
    if (!rowCountFits(path, section, static_cast<qsizetype>(rows.size()), PdoSummary::kMaxPdos,
                      error)) {
        return false;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString dimension = RowFile::value(rows[i], "Dimension");
        const std::int32_t length = readInt32Or(dimension, 8);
        if (length < 1 || length > 8) {
            error = rowValueMessage(path, section, static_cast<qsizetype>(i + 1), "Dimension",
                                    dimension, texts::kOutOfRange);
            return false;
        }
        list.push_back({readInt32Or(RowFile::value(rows[i], "COB-ID"), 0), length});
    }
    return true;
}

bool readPdoSummary(const QString& path, PdoSummary& pdos, Message& error) {
    const std::optional<RowFile> file =
        loadIfPresent(path, {kPdoSections[0], kPdoSections[1]}, error);
    if (!file)
        return error.isEmpty();
    return readPdoList(path, kPdoSections[0], file->rows(0), pdos.receive, error) &&
           readPdoList(path, kPdoSections[1], file->rows(1), pdos.transmit, error);
}

// Manufacturer objects lie in the application area, clear of the communication objects and the
// PDO data objects the file describes.
constexpr std::int32_t kFirstObjectIndex = 0x2000;
constexpr std::int32_t kLastObjectIndex = 0x5FFF;

// Reads one integer attribute of an SDO server row that must lie in `lowest`..`highest`.
std::optional<std::int32_t> readSdoValue(const QString& path, const char* section, size_t row,
                                         pugi::xml_node node, const char* attribute,
                                         std::int32_t lowest, std::int32_t highest,
                                         Message& error) {
    const QString text = RowFile::value(node, attribute);
    const std::optional<std::int32_t> value = readInt32(text);
    if (value && *value >= lowest && *value <= highest)
        return value;
    error = rowValueMessage(path, section, static_cast<qsizetype>(row + 1), attribute, text,
                            value ? texts::kOutOfRange : texts::kNotAnInteger);
    return std::nullopt;
}

bool readSdoRows(const QString& path, const char* section, const std::vector<pugi::xml_node>& rows,
                 bool readOnly, std::vector<SDO_Index>& objects, Message& error) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto index = readSdoValue(path, section, i, rows[i], "Index", kFirstObjectIndex,
                                        kLastObjectIndex, error);
        if (!index)
            return false;
        const auto sub = readSdoValue(path, section, i, rows[i], "SubIndex", 0, 0xFF, error);
        if (!sub)
            return false;
        const auto quantity = readSdoValue(path, section, i, rows[i], "NByte", 0, 0xFF, error);
        if (!quantity)
            return false;
        auto object = std::find_if(objects.begin(), objects.end(),
                                   [&](const SDO_Index& o) { return o.Index == *index; });
        if (object == objects.end())
            object = objects.insert(objects.end(), {static_cast<std::uint16_t>(*index), {}});
        object->Sub_Indexs.push_back(
            {static_cast<std::uint8_t>(*sub), static_cast<std::uint8_t>(*quantity), readOnly});
    }
    return true;
}

// Sorts the sub-indices, keeping rows of equal sub-index in file order, and lists each
// sub-index once: its size from its first row, read-only only when every row of it is.
void sortAndMerge(std::vector<SDO_Sub_Type>& subs) {
    std::stable_sort(subs.begin(), subs.end(),
                     [](const SDO_Sub_Type& a, const SDO_Sub_Type& b) { return a.Sub < b.Sub; });
    std::vector<SDO_Sub_Type> merged;
    for (const SDO_Sub_Type& sub : subs) {
        if (!merged.empty() && merged.back().Sub == sub.Sub)
            merged.back().Readonly = merged.back().Readonly && sub.Readonly;
        else
            merged.push_back(sub);
    }
    subs = std::move(merged);
}

bool readSdoObjects(const QString& path, std::vector<SDO_Index>& objects, Message& error) {
    const std::optional<RowFile> file =
        loadIfPresent(path, {kSdoSections[0], kSdoSections[1]}, error);
    if (!file)
        return error.isEmpty();
    if (!readSdoRows(path, kSdoSections[0], file->rows(0), true, objects, error) ||
        !readSdoRows(path, kSdoSections[1], file->rows(1), false, objects, error)) {
        return false;
    }
    for (SDO_Index& object : objects)
        sortAndMerge(object.Sub_Indexs);
    return true;
}

}  // namespace

std::optional<EdsContent> readEdsContent(const QString& pdoFile, const QString& sdoServerFile,
                                         Message& error) {
    EdsContent content;
    if (!readPdoSummary(pdoFile, content.pdos, error) ||
        !readSdoObjects(sdoServerFile, content.objects, error)) {
        return std::nullopt;
    }
    return content;
}

}  // namespace tessellor
