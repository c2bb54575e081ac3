// A CANopen device file (EDS or DCF) of another maker, as a user picks it to import: the reader,
// the device's PDOs without a node ID and with one, the imports of every offered PDO and SDO
// object into the PDO and SDO client tables, and the eds-objects report as text and as JSON.

#include <QStringList>
#include <QTextStream>
#include <cstddef>
#include <cstdint>

#include "app/xml_file.h"
#include "cli/eds_objects.h"
#include "editors/eds_import.h"
#include "eds/eds_device.h"
#include "eds/eds_pdos.h"
#include "fuzz_support.h"

namespace tessellor {
namespace {

constexpr int kNodeId = 5;

// Messages become words only when shown; showing them is part of every path.
void show(const std::vector<Message>& messages) {
    for (const Message& message : messages)
        message.render();
}

// Rows an import appended pass the editor's checks on OK, and the file OK writes reads back.
void requireSaveable(const TableEditor& editor, const char* passesChecks, const char* readsBack) {
    const std::optional<TableFailure> failure = editor.validate();
    if (failure)
        std::fprintf(stderr, "%s\n", qPrintable(failure->message.render()));
    fuzz::require(!failure, passesChecks);
    pugi::xml_document document;
    fuzz::require(xml::loadFromBytes(editor.fileBytes(), document).ok(), readsBack);
}

// Imports what the pickers offer, all ticked, into empty tables.
void importOffered(const eds::EdsDevice& device, const eds::DevicePdos& read) {
    SdoImport sdo;
    sdo.nodeId = kNodeId;
    for (const eds::EdsObject& object : device.objects) {
        for (const eds::EdsVariable& variable : object.variables) {
            if (sdoRefusal(variable) < 0)
                sdo.items.push_back({variable, sdoTable(*variable.access, SdoClientEditor::kRead)});
        }
    }
    SdoClientEditor client;
    if (const Status imported = importSdoRequests(client, sdo); imported)
        requireSaveable(client, "imported SDO requests pass the editor's checks",
                        "imported SDO requests are saved as a file that reads back");
    else
        imported.error().render();

    PdoImport pdo;
    for (const eds::EdsPdo& offered : read.pdos) {
        offered.mappedNames();
        if (offered.refusal() == eds::EdsPdo::Refusal::None)
            pdo.pdos.push_back(offered);
    }
    PdoEditor pdos;
    if (const Status imported = importPdos(pdos, pdo); imported)
        requireSaveable(pdos, "imported PDOs pass the editor's checks",
                        "imported PDOs are saved as a file that reads back");
    else
        imported.error().render();
}

void report(const QStringList& arguments) {
    QString text;
    QString errors;
    QTextStream out(&text);
    QTextStream err(&errors);
    cli::edsObjects(arguments, out, err);
}

}  // namespace
}  // namespace tessellor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessellor;
    const QByteArray bytes = fuzz::inputBytes(data, size);
    if (const Result<eds::EdsDevice> device = eds::readEds(bytes); device) {
        show(device->problems);
        for (const int nodeId : {0, kNodeId}) {
            const Result<eds::DevicePdos> read = eds::devicePdos(*device, nodeId);
            if (!read) {
                read.error().render();
                continue;
            }
            show(read->problems);
            if (nodeId == kNodeId)
                importOffered(*device, *read);
        }
    } else {
        device.error().render();
    }

    const QString path = fuzz::scratchFolder().filePath(QStringLiteral("device.eds"));
    fuzz::writeFile(path, bytes);
    report({path});
    report({path, QStringLiteral("--json"), QStringLiteral("--node"), QString::number(kNodeId)});
    return 0;
}
