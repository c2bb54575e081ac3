#include "cli/cli.h"

#include <functional>
#include <map>

#include "app/identity.h"
#include "cli/build_image.h"
#include "cli/eds.h"
#include "cli/esi.h"
#include "text/message.h"
#include "text/text_indices.h"

namespace tessellor::cli {
namespace {

struct Command {
    int operandCount;
    std::function<int(const QStringList& operands, QTextStream& out, QTextStream& err)> run;
};

const std::map<QString, Command>& commands() {
    static const std::map<QString, Command> table = {
        {QStringLiteral("build-image"), {1, buildImage}},
        {QStringLiteral("eds"), {2, eds}},
        {QStringLiteral("esi"), {2, esi}},
    };
    return table;
}

int usageError(QTextStream& err) {
    err << Message(texts::kCliUsage).render() << Qt::endl;
    return kUsage;
}

}  // namespace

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
    if (command == commands().end() || arguments.size() - 1 != command->second.operandCount) {
        return usageError(err);
    }
    return command->second.run(arguments.mid(1), out, err);
}

}  // namespace tessellor::cli
