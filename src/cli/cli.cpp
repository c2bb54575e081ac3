#include "cli/cli.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <map>

#include "base/identity.h"
#include "cli/build_image.h"
#include "cli/check.h"
#include "cli/eds.h"
#include "cli/eds_objects.h"
#include "cli/esi.h"
#include "cli/image_report.h"
#include "cli/map.h"
#include "image/image_texts.h"
#include "text/message.h"
#include "text/text_indices.h"

namespace tessellor::cli {
namespace {

struct Command {
    int minOperands;
    int maxOperands;
    std::function<int(const QStringList& operands, QTextStream& out, QTextStream& err)> run;
    int writtenOperand = -1;  // the operand naming the file the command writes
};

const std::map<QString, Command>& commands() {
    static const std::map<QString, Command> table = {
        {QStringLiteral("build-image"), {1, 1, buildImage}},
        {QStringLiteral("check"), {1, 3, check}},
        {QStringLiteral("eds"), {2, 2, eds, 1}},
        {QStringLiteral("eds-objects"), {1, 4, edsObjects}},
        {QStringLiteral("esi"), {2, 2, esi, 1}},
        {QStringLiteral("inspect"), {1, 3, inspect}},
        {QStringLiteral("map"), {1, 3, map, 2}},
    };
    return table;
}

}  // namespace

bool writesOperand(const QString& command, int operand) {
    const auto found = commands().find(command);
    return found != commands().end() && found->second.writtenOperand == operand;
}

int usageError(QTextStream& err) {
    err << Message(texts::kCliUsage).render() << Qt::endl;
    return kUsage;
}

std::optional<ProjectFiles> existingProject(const QString& folder, QTextStream& err) {
    const QString shown = QDir::toNativeSeparators(folder);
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
    if (arguments.size() == 1 && arguments[0] == u"--version") {
        out << identity::kSoftwareCode << ' ' << identity::kSoftwareVersion << Qt::endl;
        return kSuccess;
    }
    if (arguments.size() == 1 && (arguments[0] == u"--help" || arguments[0] == u"-h")) {
        out << Message(texts::kCliUsage).render() << Qt::endl;
        return kSuccess;
    }
    if (arguments.isEmpty())
        return usageError(err);
    const auto command = commands().find(arguments[0]);
    const qsizetype operands = arguments.size() - 1;
    if (command == commands().end() || operands < command->second.minOperands ||
        operands > command->second.maxOperands) {
        return usageError(err);
    }
    return command->second.run(arguments.mid(1), out, err);
}

}  // namespace tessellor::cli
