#pragma once

// Indices of the UI texts that name a place in a project file (block 1140-1148).
namespace tessellor::texts {

// "Error in the file " + path + ", section " + name + ...
inline constexpr int kErrorInFile = 1140;
inline constexpr int kInSection = 1141;
// ... + ", row " + number + ": the value \"" + value + "\" of " + attribute + reason
inline constexpr int kAtRow = 1142;
inline constexpr int kTheValue = 1143;
inline constexpr int kValueOf = 1144;
inline constexpr int kNotAnInteger = 1145;
inline constexpr int kOutOfRange = 1146;
// ... + ": more than " + limit + " rows"
inline constexpr int kMoreThan = 1147;
inline constexpr int kRows = 1148;

}  // namespace tessellor::texts
