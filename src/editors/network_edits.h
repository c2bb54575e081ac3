#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "editors/pdo_editor.h"
#include "editors/sdo_client_editor.h"
#include "project/network_file.h"
#include "project/project_layouts.h"
#include "project/project_store.h"
#include "text/message.h"
#include "text/result.h"

namespace tessellor {

// "The converter: node 1, bit rate 500K", from the general parameters at `parGenPath`; why they
// cannot be read when they cannot.
Message converterSummary(const QString& parGenPath);

// The revision the device file gives in its device information, as written; empty when it gives
// none.
QString deviceRevision(const KeptDevice& device);

// A row of the PDO or SDO client tables that talks to a kept device: a PDO row on a COB-ID the
// device sends or receives on, an SDO client request to its node.
struct DeviceTableRow {
    const project::FileLayout* file;  // kPdoCanOpenFile or kSdoClientCanOpenFile
    int section;                      // the editor's table
    int row;                          // from 1
    QString identifier;               // "0x182", "0x6041:00"

    // "Receive_PDO row 1: 0x182".
    Message label() const;
    bool operator==(const DeviceTableRow& other) const {
        return file == other.file && section == other.section && row == other.row;
    }
};

// A new node ID for a kept device and the rows that follow it: each PDO row on a COB-ID the
// device file derives from the node ID, and each SDO client request to the old node.
struct NodeChange {
    struct Follow {
        DeviceTableRow row;
        QString value;  // the row's new COB-ID or Device_ID
    };
    int from = 0;
    int to = 0;
    std::vector<Follow> rows;
};

// The devices the project keeps and the rows of the PDO and SDO client tables, loaded for the
// Network window's changes. A change is planned first, so that the user can be told what it
// touches, then written: the network file and the table files it changes together, all or none.
// After a write, failed or not, the files are read again.
class NetworkEdits {
  public:
    // Reads the network file, then the PDO and SDO client files; fails when the network file
    // cannot be read. A table file that cannot be read refuses only the changes of rows.
    Status open(const ProjectFiles& files);

    // By node ID.
    const std::vector<KeptDevice>& devices() const { return devices_; }

    // Gives the device at `node` a new name.
    Status rename(int node, const QString& name);

    // What giving the device at `from` the node ID `to` changes; refused when `to` is no node
    // ID, is the converter's own or another kept device's.
    Result<NodeChange> planNodeChange(int from, int to) const;
    // Makes the change planNodeChange plans.
    Status changeNode(int from, int to);

    // The rows that talk to the device at `node`, table by table.
    Result<std::vector<DeviceTableRow>> rowsOf(int node) const;
    // Removes the device at `node`, and with `withRows` the rows that talk to it.
    Status remove(int node, bool withRows);

  private:
    const KeptDevice* device(int node) const;
    Result<const KeptDevice*> kept(int node) const;
    // Refuses when the file of `editor` could not be read, or holds rows after an empty one that
    // writing it would lose.
    Status canWrite(const TableEditor& editor, const std::optional<Message>& failure) const;
    // The editors that hold `rows`, once each; refused as canWrite refuses.
    Result<std::vector<TableEditor*>> writableEditors(const std::vector<DeviceTableRow>& rows);
    // Writes the network file holding `devices`, and the files of the editors given, together.
    Status write(const std::vector<KeptDevice>& devices, const std::vector<TableEditor*>& tables);

    ProjectFiles files_;
    std::vector<KeptDevice> devices_;
    PdoEditor pdos_;
    SdoClientEditor requests_;
    std::optional<Message> pdosUnreadable_;
    std::optional<Message> requestsUnreadable_;
};

}  // namespace tessellor
