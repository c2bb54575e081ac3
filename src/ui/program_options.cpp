/*
 * Looks for help and version options anywhere among the arguments. Help is checked first and wins
 * when both are given; otherwise the result is nothing.
 */
#include "ui/program_options.h"

#include "base/identity.h"
#include "text/message.h"
#include "text/text_indices.h"

namespace tessellor::ui {

std::optional<QString> terminalAnswer(const QStringList& arguments) {
    if (arguments.contains(u"--help") || arguments.contains(u"-h"))
        return Message(texts::kGuiUsage).render();
    if (arguments.contains(u"--version")) {
        // The answer is the software code and version joined by one space.
        return QString::fromLatin1(identity::kSoftwareCode) + u' ' +
               QString::fromLatin1(identity::kSoftwareVersion);
    }
    return std::nullopt;
}

}  // namespace tessellor::ui
