#pragma once

// The stable identifiers of the project check's rules, as scripts see them.
namespace tessellor::lint::rules {

#define LINT_RULE(name, identifier) inline constexpr char name[] = identifier;
#include "lint/rules.def"
#undef LINT_RULE

// Every identifier, errors first.
inline constexpr const char* kAll[] = {
#define LINT_RULE(name, identifier) name,
#include "lint/rules.def"
#undef LINT_RULE
};

}  // namespace tessellor::lint::rules
