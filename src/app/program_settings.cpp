#include "app/program_settings.h"

#include "app/safe_write.h"
#include "app/xml_file.h"

namespace tessellor {
namespace {

bool flag(const QString& text) {
    return text == u"1";
}
QString flagText(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

ProgramSettings readSettingsFile(const QString& path) {
    ProgramSettings settings;
    pugi::xml_document document;
    if (!xml::load(path, document).isEmpty())
        return settings;

    const pugi::xml_node root = xml::root(document);
    settings.projectName = xml::childText(root.child("lastproj"), "projectname");
    settings.deviceAddress =
        xml::childText(root.child("lastipadd"), "ipaddress", settings.deviceAddress);
    settings.language = xml::childText(root.child("lastlang"), "language", settings.language);
    const pugi::xml_node options = root.child("lastinternet");
    settings.enableInternet = flag(xml::childText(options, "enable_internet"));
    settings.enableUpdate = flag(xml::childText(options, "enable_update"));
    settings.enableJumpFieldTables = flag(xml::childText(options, "enable_jump_field_tables"));
    settings.doubleClickAutoSize = flag(xml::childText(options, "Double_Click_Auto_Size"));
    return settings;
}

QByteArray settingsFileBytes(const ProgramSettings& settings) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Conf_Settings");
    using Writer = xml::ProjectFileWriter;
    Writer::addTextElement(root.append_child("lastproj"), "projectname", settings.projectName);
    Writer::addTextElement(root.append_child("lastipadd"), "ipaddress", settings.deviceAddress);
    Writer::addTextElement(root.append_child("lastlang"), "language", settings.language);
    pugi::xml_node options = root.append_child("lastinternet");
    Writer::addTextElement(options, "enable_internet", flagText(settings.enableInternet));
    Writer::addTextElement(options, "enable_update", flagText(settings.enableUpdate));
    Writer::addTextElement(options, "enable_jump_field_tables",
                           flagText(settings.enableJumpFieldTables));
    Writer::addTextElement(options, "Double_Click_Auto_Size",
                           flagText(settings.doubleClickAutoSize));
    return xml::toBytes(document);
}

QString Save_Setting(const ProgramSettings& settings, const QString& path) {
    return writeFileAtomically(path, settingsFileBytes(settings));
}

}  // namespace tessellor
