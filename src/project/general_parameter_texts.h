#pragma once

#include "text/text_run.h"

// The names of the texts listed in text/general_parameter_texts.def.
namespace tessellor::texts {
#define UI_TEXT(name, index, english) inline constexpr int name = index;
#include "text/general_parameter_texts.def"
#undef UI_TEXT

// The hints and the refusals of the four bytes of each address, from the first byte.
inline constexpr TextRun kPrimaryDnsHints{kPrimaryDns1Hint, kPrimaryDns4Hint};
inline constexpr TextRun kSecondaryDnsHints{kSecondaryDns1Hint, kSecondaryDns4Hint};
inline constexpr TextRun kIpHints{kIp1Hint, kIp4Hint};
inline constexpr TextRun kSubnetMaskHints{kSubnetMask1Hint, kSubnetMask4Hint};
inline constexpr TextRun kGatewayHints{kGateway1Hint, kGateway4Hint};
inline constexpr TextRun kPrimaryDnsRanges{kPrimaryDns1Range, kPrimaryDns4Range};
inline constexpr TextRun kSecondaryDnsRanges{kSecondaryDns1Range, kSecondaryDns4Range};
inline constexpr TextRun kIpRanges{kIp1Range, kIp4Range};
inline constexpr TextRun kSubnetMaskRanges{kSubnetMask1Range, kSubnetMask4Range};
inline constexpr TextRun kGatewayRanges{kGateway1Range, kGateway4Range};

}  // namespace tessellor::texts
