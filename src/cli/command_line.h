#pragma once

#include <QStringList>
#include <span>

#include "text/result.h"

namespace tessellor::cli {

// An option of a command: a flag, or one that takes the argument after it as its value.
struct OptionSyntax {
    const char* name;  // "--json"
    bool takesValue = false;
};

// What a command takes: its operands in order (the usage's names), of which the first
// `requiredOperands` must be given, and its options. Options may stand anywhere among the
// operands; "--" ends them.
struct CommandSyntax {
    std::span<const char* const> operands;
    int requiredOperands;
    std::span<const OptionSyntax> options;
    // The option whose value, or else the operand, that names a file the command writes.
    const char* writtenOption = nullptr;
    int writtenOperand = -1;
};

// The arguments of one command (the command's name left out) in the order its own reading
// takes them: the operands first, then each option given, in the order of the command's
// options, with its value. Fails with the one line that says which argument is wrong.
Result<QStringList> orderedArguments(const CommandSyntax& command, const QStringList& arguments);

// True when the argument after `before` (the command's arguments so far) names a file the
// command writes.
bool namesWrittenFile(const CommandSyntax& command, const QStringList& before);

}  // namespace tessellor::cli
