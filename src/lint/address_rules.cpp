#include "lint/address_rules.h"

#include <QFileInfo>
#include <algorithm>

#include "base/integer_text.h"
#include "lint/lint_texts.h"
#include "lint/rules.h"
#include "project/general_parameters.h"

namespace tessellor::lint {
namespace {

using par_gen::Element;
using par_gen::GeneralParameters;

// An IPv4 address, the first byte highest.
using Address = quint32;

// The address whose first byte is element `first`; nothing when a byte is not 0 to 255, which
// the editor reports.
std::optional<Address> address(const GeneralParameters& parameters, Element first) {
    Address value = 0;
    for (int index = 0; index < 4; ++index) {
        const std::optional<std::int32_t> byte =
            readInt32(parameters.text(par_gen::addressByte(first, index)));
        if (!byte || *byte < 0 || *byte > 255)
            return std::nullopt;
        value = value << 8 | static_cast<Address>(*byte);
    }
    return value;
}

QString dotted(Address value) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(value >> 24)
        .arg(value >> 16 & 0xFF)
        .arg(value >> 8 & 0xFF)
        .arg(value & 0xFF);
}

// Ones from the top, then zeros only.
bool isContiguous(Address mask) {
    const Address hostBits = ~mask;
    return (hostBits & (hostBits + 1)) == 0;
}

// Why no host may take `value`, as a text index; 0 when it may. `mask`, when given and
// leaving at least two host bits, adds the broadcast address of the subnet.
int reservedReason(Address value, std::optional<Address> mask) {
    const Address firstByte = value >> 24;
    if (firstByte == 0)
        return texts::kThisNetwork;
    if (firstByte == 127)
        return texts::kLoopback;
    if (firstByte >= 224 && firstByte <= 239)
        return texts::kMulticast;
    const Address hostBits = mask ? ~*mask : 0;
    if (value == 0xFFFFFFFF || (hostBits > 1 && (value & hostBits) == hostBits))
        return texts::kBroadcast;
    return 0;
}

void checkAddress(const GeneralParameters& parameters, Element first, int named,
                  std::optional<Address> mask, Findings& findings) {
    const std::optional<Address> value = address(parameters, first);
    if (!value)
        return;
    if (const int reason = reservedReason(*value, mask)) {
        findings.push_back(parGenWarning(rules::kAddressReserved, first,
                                         Message(named).value(dotted(*value)).text(reason)));
    }
}

// The Ethernet address panel: used only when DHCP does not give the address.
void checkEthernet(const GeneralParameters& parameters, Findings& findings) {
    if (parameters.flag(par_gen::kDhcpCable))
        return;
    std::optional<Address> mask = address(parameters, par_gen::kSubnetMask1);
    if (mask && !isContiguous(*mask)) {
        findings.push_back(parGenWarning(rules::kSubnetMask, par_gen::kSubnetMask1,
                                         Message(texts::kSubnetMaskIs)
                                             .value(dotted(*mask))
                                             .text(texts::kSubnetMaskNotContiguous)));
        mask.reset();
    }
    checkAddress(parameters, par_gen::kIp1, texts::kIpAddressIs, mask, findings);
    if (parameters.flag(par_gen::kEnableGateway))
        checkAddress(parameters, par_gen::kGateway1, texts::kGatewayIs, mask, findings);
}

void checkDns(const GeneralParameters& parameters, Findings& findings) {
    if (!parameters.flag(par_gen::kEnableDns))
        return;
    checkAddress(parameters, par_gen::kPrimaryDns1, texts::kPrimaryDnsIs, std::nullopt, findings);
    checkAddress(parameters, par_gen::kSecondaryDns1, texts::kSecondaryDnsIs, std::nullopt,
                 findings);
}

// RFC 1123: letters, digits and "-", not at either end. An empty name is not sent at all.
bool isHostName(const QString& name) {
    if (name.startsWith(u'-') || name.endsWith(u'-'))
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
               u == u'-';
    });
}

void checkHostName(const GeneralParameters& parameters, Findings& findings) {
    const QString& name = parameters.text(par_gen::kDeviceName);
    if (!isHostName(name)) {
        findings.push_back(parGenWarning(
            rules::kHostName, par_gen::kDeviceName,
            Message(texts::kHostNameIs).value(name).text(texts::kHostNameCharacters)));
    }
}

}  // namespace

Findings generalParameterFindings(const ProjectFiles& files) {
    Findings findings;
    if (!QFileInfo::exists(files.parGen))
        return findings;
    const Result<GeneralParameters> parameters = GeneralParameters::load(files.parGen);
    if (!parameters)
        return findings;
    checkHostName(*parameters, findings);
    checkDns(*parameters, findings);
    checkEthernet(*parameters, findings);
    return findings;
}

}  // namespace tessellor::lint
