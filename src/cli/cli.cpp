/*
 * Dispatches the command line. `run` answers --version and --help by itself. For any other command
 * it looks the name up in the command table, checks the arguments and puts them in order with that
 * command's syntax, then calls the command's handler. Usage errors print the reason and then the
 * full usage.
 */
#include "cli/cli.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <map>

#include "base/identity.h"
#include "cli/build_image.h"
#include "cli/check.h"
#include "cli/command_line.h"
#include "cli/dcf.h"
#include "cli/eds.h"
#include "cli/eds_objects.h"
#include "cli/esi.h"
#include "cli/image_report.h"
#include "cli/import.h"
#include "cli/map.h"
#include "cli/network.h"
#include "editors/eds_import_texts.h"
#include "image/image_texts.h"
#include "project/network_texts.h"
#include "text/message.h"
#include "text/text_indices.h"

namespace tessellor::cli {
namespace {

// A command's argument syntax and the function that runs it with the ordered arguments.
struct Command {
    CommandSyntax syntax;
    std::function<int(const QStringList& arguments, QTextStream& out, QTextStream& err)> run;
};

// Operand names per command, as used in the syntaxes below.
constexpr const char* kProject[] = {"PROJECT_DIR"};
constexpr const char* kEdsOutput[] = {"PROJECT_DIR", "OUTPUT.eds"};
constexpr const char* kEsiOutput[] = {"PROJECT_DIR", "OUTPUT.xml"};
constexpr const char* kDeviceFile[] = {"DEVICE.eds"};
constexpr const char* kImage[] = {"PROJECT_DIR", "BANK2"};
constexpr const char* kImport[] = {"PROJECT_DIR", "DEVICE.eds"};
constexpr const char* kDcf[] = {"PROJECT_DIR", "NODE", "OUTPUT.dcf"};
constexpr OptionSyntax kCheckOptions[] = {{"--json"}, {"--strict"}};
constexpr OptionSyntax kJson[] = {{"--json"}};
constexpr OptionSyntax kEdsObjectsOptions[] = {{"--node", true}, {"--json"}};
constexpr OptionSyntax kMapOptions[] = {{"--json"}, {"--html", true}};
constexpr OptionSyntax kImportOptions[] = {
    {"--node", true}, {"--prefix", true}, {"--pdo", true}, {"--sdo", true}, {"--no-variables"}};

// Built once, on first use; the map is keyed and searched by the command name.
const std::map<QString, Command>& commands() {
    static const std::map<QString, Command> table = {
        {QStringLiteral("build-image"), {{kProject, 1, {}}, buildImage}},
        {QStringLiteral("check"), {{kProject, 1, kCheckOptions}, check}},
        {QStringLiteral("dcf"), {{kDcf, 3, {}, nullptr, 2}, dcf}},
        {QStringLiteral("eds"), {{kEdsOutput, 2, {}, nullptr, 1}, eds}},
        {QStringLiteral("eds-objects"), {{kDeviceFile, 1, kEdsObjectsOptions}, edsObjects}},
        {QStringLiteral("esi"), {{kEsiOutput, 2, {}, nullptr, 1}, esi}},
        {QStringLiteral("import"), {{kImport, 2, kImportOptions}, importDevice}},
        {QStringLiteral("inspect"), {{kImage, 1, kJson}, inspect}},
        {QStringLiteral("map"), {{kProject, 1, kMapOptions, "--html"}, map}},
        {QStringLiteral("network"), {{kProject, 1, kJson}, network}},
    };
    return table;
}

// The usage: the lines of each command, import's, network's and dcf's before the closing line
// of kCliUsage.
QString usage() {
    // If kCliUsage has no line break, lastIndexOf gives −1 and the extra lines go at the very
    // start.
    QString lines = Message(texts::kCliUsage).render();
    return lines.insert(lines.lastIndexOf(u'\n') + 1,
                        Message(texts::kCliImportUsage).render() + u'\n' +
                            Message(texts::kCliNetworkUsage).render() + u'\n' +
                            Message(texts::kCliDcfUsage).render() + u'\n');
}

}  // namespace

// The first entry is taken as the command name. An empty list or an unknown command gives false.
bool namesWrittenFile(const QStringList& before) {
    if (before.isEmpty())
        return false;
    const auto found = commands().find(before[0]);
    return found != commands().end() && namesWrittenFile(found->second.syntax, before.mid(1));
}

int usageError(QTextStream& err, const Message& reason) {
    err << Message(texts::kCliUsageError).append(reason).render() << '\n' << usage() << Qt::endl;
    return kUsage;
}

std::optional<ProjectFiles> existingProject(const QString& folder, QTextStream& err) {
    const QString shown = QDir::toNativeSeparators(folder);
    // A path that is missing, or is not a folder, is reported differently from a folder that is
    // not a project.
    if (!QFileInfo(folder).isDir()) {
        err << Message(texts::kProjectFolderMissing).value(shown).render() << Qt::endl;
        return std::nullopt;
    }
    if (!isProjectFolder(folder)) {
        err << Message(texts::kNotProjectFolder).value(shown).render() << Qt::endl;
        return std::nullopt;
    }
    return projectFilesIn(folder);
}

int run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    // --version and --help are answered only when they stand alone.
    if (arguments.size() == 1 && arguments[0] == u"--version") {
        out << identity::kSoftwareCode << ' ' << identity::kSoftwareVersion << Qt::endl;
        return kSuccess;
    }
    if (arguments.size() == 1 && (arguments[0] == u"--help" || arguments[0] == u"-h")) {
        out << usage() << Qt::endl;
        return kSuccess;
    }
    if (arguments.isEmpty())
        return usageError(err, Message(texts::kCliNoCommand));
    // At least two arguments are present here, so arguments[1] exists and is reported as the extra
    // one.
    if (arguments[0] == u"--version" || arguments[0] == u"--help" || arguments[0] == u"-h")
        return usageError(err, Message(texts::kCliUnexpectedArgument).value(arguments[1]));
    const auto command = commands().find(arguments[0]);
    if (command == commands().end())
        return usageError(err, Message(texts::kCliUnknownCommand).value(arguments[0]));
    // Syntax errors from orderedArguments become usage errors, and the handler does not run.
    const Result<QStringList> ordered = orderedArguments(command->second.syntax, arguments.mid(1));
    if (!ordered)
        return usageError(err, ordered.error());
    return command->second.run(*ordered, out, err);
}

}  // namespace tessellor::cli
