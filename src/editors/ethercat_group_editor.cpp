#include "editors/ethercat_group_editor.h"

#include <QFile>

#include "app/integer_text.h"
#include "editors/row_file.h"

namespace tessellor {
namespace {

constexpr char kRoot[] = "PROFINET_Master_to_Modbus_TCP_Master";
constexpr const char* kSections[] = {"Slave_to_Master", "Master_to_Slave"};

// Text indices.
constexpr int kDeleteQuestion = 5322;
constexpr int kErrorRow = 5325;
struct DirectionTexts {
    int tab, number, name, count, mnemonic, countRange, total;
};
constexpr DirectionTexts kTexts[] = {
    {5314, 5316, 5317, 5323, 5318, 5326, 5327},
    {5315, 5319, 5320, 5324, 5321, 5328, 5329},
};

TableLayout groupTable(int direction) {
    const DirectionTexts& texts = kTexts[direction];
    TableLayout layout;
    layout.capacity = EtherCatGroupEditor::kGroups;
    layout.section = kSections[direction];
    layout.tabText = texts.tab;
    layout.numberHeader = texts.number;
    layout.columns = {
        {"Group_Name", texts.name, -1, kTextColumn, 300, 0xE0FAFE, {}},
        {"Num_Variables", texts.count, -1, kTextColumn, 100, 0xA8FFA8, {}},
        {"Mnemonic", texts.mnemonic, -1, kTextColumn, 300, 0xFFFFFF, {}},
    };
    return layout;
}

}  // namespace

GroupLists readGroupLists(const QString& path, Messenger& messenger) {
    GroupLists lists;
    if (!QFile::exists(path))
        return lists;
    Message error;
    const std::optional<RowFile> file = RowFile::load(path, {kSections[0], kSections[1]}, error);
    if (!file) {
        messenger.error(error);
        return lists;
    }
    for (size_t direction = 0; direction < lists.size(); ++direction) {
        for (pugi::xml_node row : file->rows(direction)) {
            lists[direction].push_back({RowFile::value(row, "Group_Name"),
                                        readInt32Or(RowFile::value(row, "Num_Variables"), 0)});
        }
    }
    return lists;
}

EtherCatGroupEditor::EtherCatGroupEditor()
    : TableEditor({kRoot, kDeleteQuestion, {groupTable(0), groupTable(1)}}) {}

QString EtherCatGroupEditor::filePath(const ProjectFiles& files) const {
    return files.etherCatSlaveGroup;
}

bool EtherCatGroupEditor::Controllo_dati(Messenger& messenger) const {
    for (int direction = 0; direction < tableCount(); ++direction) {
        const Table& groups = table(direction);
        qint64 total = 0;
        int rowOverTotal = 0;  // where the running total first exceeds the limit
        for (int row = 1; row <= groups.rowsInUse(); ++row) {
            const qint32 count = readInt32Or(groups.text(row, kNumVariables), -1);
            if (count < 1 || count > kMaxVariables) {
                return failAt(messenger, rowError(kErrorRow, row, kTexts[direction].countRange),
                              {direction, row, kNumVariables});
            }
            total += count;
            if (total > kMaxVariables && rowOverTotal == 0)
                rowOverTotal = row;
        }
        if (rowOverTotal > 0) {
            return failAt(messenger, Message(kTexts[direction].total),
                          {direction, rowOverTotal, kNumVariables});
        }
    }
    return true;
}

}  // namespace tessellor
