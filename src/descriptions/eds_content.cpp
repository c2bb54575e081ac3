#include "descriptions/eds_content.h"

#include <algorithm>

#include "base/canopen_limits.h"
#include "base/integer_text.h"
#include "descriptions/description_file.h"
#include "descriptions/description_texts.h"
#include "project/project_layouts.h"
#include "project/row_file.h"

namespace tessellor {
namespace {

// A PDO's COB-ID (0 when not a number) and Dimension (8 when not a number). A Dimension outside
// 1..8 cannot be mapped and a COB-ID beyond 11 bits names no frame the converter uses: either
// stops the generation.
Status readPdoList(const RowSection& rows, std::vector<PdoSummaryEntry>& list) {
    if (const Status fits = rows.countFits(PdoSummary::kMaxPdos); !fits)
        return fits;
    for (const RowCursor& row : rows) {
        const std::int32_t length = readInt32Or(row.value(project::attribute::kDimension), 8);
        if (length < 1 || length > 8)
            return row.valueError(project::attribute::kDimension, texts::kOutOfRange);
        const std::int32_t cobId = readInt32Or(row.value(project::attribute::kCobId), 0);
        if (cobId < 0 || cobId > canopen::kMaxCobId)
            return row.valueError(project::attribute::kCobId, texts::kOutOfRange);
        list.push_back({cobId, length});
    }
    return {};
}

Status readPdoSummary(const QString& path, PdoSummary& pdos) {
    return RowFile::readIfPresent(path, project::kPdoCanOpenFile, [&](const RowFile& file) {
        const Status receive = readPdoList(file.section(project::kReceivePdo), pdos.receive);
        return receive ? readPdoList(file.section(project::kTransmitPdo), pdos.transmit) : receive;
    });
}

// Manufacturer objects lie in the application area, clear of the communication objects and the
// PDO data objects the file describes.
constexpr std::int32_t kFirstObjectIndex = 0x2000;
constexpr std::int32_t kLastObjectIndex = 0x5FFF;

// Reads one integer attribute of an SDO server row that must lie in `lowest`..`highest`.
Result<std::int32_t> readSdoValue(const RowCursor& row, const char* attribute, std::int32_t lowest,
                                  std::int32_t highest) {
    const std::optional<std::int32_t> value = readInt32(row.value(attribute));
    if (value && *value >= lowest && *value <= highest)
        return *value;
    return row.valueError(attribute, value ? texts::kOutOfRange : texts::kNotAnInteger);
}

Status readSdoRows(const RowSection& rows, bool readOnly, std::vector<SDO_Index>& objects) {
    for (const RowCursor& row : rows) {
        const auto index =
            readSdoValue(row, project::attribute::kIndex, kFirstObjectIndex, kLastObjectIndex);
        if (!index)
            return index.error();
        const auto sub = readSdoValue(row, project::attribute::kSubIndex, 0, canopen::kMaxSubIndex);
        if (!sub)
            return sub.error();
        const auto quantity = readSdoValue(row, project::attribute::kNByte, 0, 0xFF);
        if (!quantity)
            return quantity.error();
        auto object = std::find_if(objects.begin(), objects.end(),
                                   [&](const SDO_Index& o) { return o.Index == *index; });
        if (object == objects.end())
            object = objects.insert(objects.end(), {static_cast<std::uint16_t>(*index), {}});
        object->Sub_Indexs.push_back(
            {static_cast<std::uint8_t>(*sub), static_cast<std::uint8_t>(*quantity), readOnly});
    }
    return {};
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

Status readSdoObjects(const QString& path, std::vector<SDO_Index>& objects) {
    return RowFile::readIfPresent(path, project::kSdoServerCanOpenFile, [&](const RowFile& file) {
        if (Status read = readSdoRows(file.section(project::kSdoRead), true, objects); !read)
            return read;
        if (Status read = readSdoRows(file.section(project::kSdoWrite), false, objects); !read)
            return read;
        for (SDO_Index& object : objects)
            sortAndMerge(object.Sub_Indexs);
        return Status();
    });
}

}  // namespace

Result<EdsContent> readEdsContent(const QString& pdoFile, const QString& sdoServerFile) {
    EdsContent content;
    if (const Status pdos = readPdoSummary(pdoFile, content.pdos); !pdos)
        return pdos.error();
    if (const Status objects = readSdoObjects(sdoServerFile, content.objects); !objects)
        return objects.error();
    return content;
}

}  // namespace tessellor
