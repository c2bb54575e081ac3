/*
 * Puts a command's raw arguments into the fixed order that its own reading expects, and tells
 * whether the next argument on a command line names an output file. Both functions walk the
 * arguments with the same two helpers. looksLikeOption decides what counts as an option, and
 * optionNamed looks the option up in the command's CommandSyntax. orderedArguments collects the
 * operands in the order given and the options into a map keyed by their spelling. It then rebuilds
 * the list as operands first, then options in table order. namesWrittenFile only counts operands
 * and skips option values; it does not check the arguments.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <map>

#include "text/text_indices.h"

namespace tessellor::cli {
namespace {

// A lone "--": every argument after it is an operand, even one that begins with "--".
const QString kEndOfOptions = QStringLiteral("--");

// "--json" counts as an option, but "--", "-n" and "file" do not, so a single-dash argument is
// always read as an operand.
bool looksLikeOption(const QString& argument) {
    return argument.startsWith(u"--") && argument.size() > 2;
}

// An exact, case-sensitive linear search of the command's table; null when no option has that
// name.
const OptionSyntax* optionNamed(const CommandSyntax& command, const QString& name) {
    const auto found = std::find_if(
        command.options.begin(), command.options.end(),
        [&](const OptionSyntax& option) { return name == QLatin1String(option.name); });
    return found != command.options.end() ? &*found : nullptr;
}

}  // namespace

Result<QStringList> orderedArguments(const CommandSyntax& command, const QStringList& arguments) {
    QStringList operands;
    std::map<QString, QString> given;
    bool optionsEnded = false;
    // Each argument is an operand, an option, or the value taken by the option just before it,
    // which is consumed by advancing `at`.
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        const QString& argument = arguments[at];
        if (!optionsEnded && argument == kEndOfOptions) {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || !looksLikeOption(argument)) {
            // Once every declared operand has been filled, any further operand is refused; with
            // three operands declared, a fourth fails and names itself.
            if (operands.size() == std::ssize(command.operands))
                return Message(texts::kCliUnexpectedArgument).value(argument);
            operands << argument;
            continue;
        }
        const OptionSyntax* option = optionNamed(command, argument);
        if (!option)
            return Message(texts::kCliUnknownOption).value(argument);
        // An option given twice is refused even when both values agree, because the map keeps only
        // one entry per spelling.
        if (given.contains(argument))
            return Message(texts::kCliOptionTwice).value(argument);
        // A value is needed only when the option is the last argument; any following argument
        // becomes the value as it stands, even "--" or another option.
        if (option->takesValue && at + 1 == arguments.size())
            return Message(texts::kCliOptionValueMissing1)
                .value(argument)
                .text(texts::kCliOptionValueMissing2);
        // Flags store an empty string, so the map records that they were given without a value.
        given[argument] = option->takesValue ? arguments[++at] : QString();
    }
    // The message names the first missing operand from the usage names; e.g. with two required and
    // only one given, it names operands[1].
    if (operands.size() < command.requiredOperands)
        return Message(texts::kCliMissingArgument)
            .value(QLatin1String(command.operands[static_cast<size_t>(operands.size())]));
    QStringList ordered = operands;
    // Options come out in the command's table order, not the typed order, so "--json --node 5" and
    // "--node 5 --json" give the same list.
    for (const OptionSyntax& option : command.options) {
        const auto found = given.find(QLatin1String(option.name));
        if (found == given.end())
            continue;
        ordered << found->first;
        if (option.takesValue)
            ordered << found->second;
    }
    return ordered;
}

// True first when the last argument so far is the written option itself, so its value comes next.
bool namesWrittenFile(const CommandSyntax& command, const QStringList& before) {
    if (command.writtenOption && !before.isEmpty() &&
        before.back() == QLatin1String(command.writtenOption))
        return true;
    // Counts the operands already given, skipping the value of each known option that takes one.
    // E.g. for {"proj", "--node", "5"}, one operand is counted, which matches a writtenOperand of
    // 1.
    qsizetype operands = 0;
    for (qsizetype at = 0; at < before.size(); ++at) {
        if (!looksLikeOption(before[at])) {
            ++operands;
            continue;
        }
        const OptionSyntax* option = optionNamed(command, before[at]);
        if (option && option->takesValue)
            ++at;
    }
    return operands == command.writtenOperand;
}

}  // namespace tessellor::cli
