/*
 * Reads, checks and writes the general parameter file. fromRoot fills each owned element from the
 * root's child of that name, falling back to the element's dialog default, and keeps copies of
 * every other child element; load adds the missing-file and unreadable-file cases around it. All
 * values are held as texts: flags as "1" or "0", the bit rate as a list position. Controllo_Dati
 * runs a fixed list of checks in order, skipping those whose enabling flag is off. fileBytes
 * writes the owned elements in enum order, then the kept ones.
 */
#include "project/general_parameters.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/xml_file.h"
#include "base/canopen_limits.h"
#include "base/file_read.h"
#include "base/integer_text.h"
#include "base/text_trim.h"
#include "project/general_parameter_texts.h"
#include "project/row_file.h"

namespace tessellor::par_gen {
namespace {

// Only this exact text reads as set, so a stored "true" or "01" reads as off.
constexpr char16_t kSet[] = u"1";
constexpr char16_t kNotSet[] = u"0";

QString dialogDefault(Element element) {
    return QString::fromLatin1(kElements[element].dialogDefault);
}

// The position a stored bit-rate text selects: the default entry when the text is not a
// number, none when the number lies outside the list.
int bitRatePosition(const QString& text) {
    // Worked cases: stored "abc" is no number, so the default "5" gives position 5 ("250K");
    // stored "12" lies beyond the ten entries and becomes kNoBitRate; stored "9" is kept, although
    // it is the empty entry.
    const int position = readInt32(text).value_or(readInt32Or(dialogDefault(kBitRate), kNoBitRate));
    return position >= 0 && position < std::ssize(kBitRateEntries) ? position : kNoBitRate;
}

enum class Rule {
    Integer,      // by the integer text rule, within [low, high]
    WideInteger,  // the same, read as a 64-bit number
    NotBlank,     // something other than blanks and control characters
};

// One past the last element, so it names no element and can mark a check that no flag gates.
constexpr Element kAlways = kElementCount;

// One row of the check table: the element whose text is read, the enabling flag, how the text is
// read, the inclusive bounds and the refusal shown on failure.
struct Check {
    Element element;
    Element onlyWhen;  // a flag that must be set for the check to run, or kAlways
    Rule rule;
    std::int64_t low;
    std::int64_t high;
    int failureText;
};

// The order here is the order Controllo_Dati reports in, so the first failing element in this list
// is the one the user is sent to. The address helper adds the four byte checks of consecutive
// elements, each with its own refusal from the run.
std::vector<Check> makeChecks() {
    std::vector<Check> checks;
    const auto address = [&checks](Element first, Element onlyWhen, TextRun refusals) {
        for (int index = 0; index < 4; ++index)
            checks.push_back(
                {addressByte(first, index), onlyWhen, Rule::Integer, 0, 255, refusals[index]});
    };
    address(kPrimaryDns1, kEnableDns, texts::kPrimaryDnsRanges);
    address(kSecondaryDns1, kEnableDns, texts::kSecondaryDnsRanges);
    // The revision number covers the whole unsigned 32-bit range, which a signed 32-bit read
    // cannot hold; "4000000000" passes only because this check reads 64 bits.
    checks.push_back(
        {kRevisionNumber, kAlways, Rule::WideInteger, 0, 4294967295, texts::kRevisionNumberRange});
    // The bounds are not read for this rule.
    checks.push_back({kSlaveName, kAlways, Rule::NotBlank, 0, 0, texts::kSlaveNameEmpty});
    checks.push_back({kNodeAddress, kAlways, Rule::Integer, 1, 192, texts::kNodeAddressRange});
    checks.push_back({kNodeId, kAlways, Rule::Integer, canopen::kMinNodeId, canopen::kMaxNodeId,
                      texts::kNodeIdRange});
    checks.push_back({kStartDelay, kNetworkStart, Rule::Integer, 0, 255, texts::kStartDelayRange});
    checks.push_back({kSdoTimeOut, kAlways, Rule::Integer, 0, 100000, texts::kSdoTimeOutRange});
    checks.push_back({kSyncTime, kSyncEnable, Rule::Integer, 1, 4000000, texts::kSyncTimeRange});
    address(kIp1, kAlways, texts::kIpRanges);
    address(kSubnetMask1, kAlways, texts::kSubnetMaskRanges);
    address(kGateway1, kEnableGateway, texts::kGatewayRanges);
    return checks;
}

// Numbers that the rule refuses read as -1, which no range admits.
bool passes(const Check& check, const QString& text) {
    std::int64_t value = 0;
    switch (check.rule) {
        case Rule::NotBlank:
            return !trimControl(text).isEmpty();
        case Rule::Integer:
            value = readInt32Or(text, -1);
            break;
        case Rule::WideInteger:
            value = readInt64(text).value_or(-1);
            break;
    }
    return value >= check.low && value <= check.high;
}

// A linear, case-sensitive search of the owned names, run once for each child of the root.
bool isOwned(const char* name) {
    return std::any_of(kElements.begin(), kElements.end(), [name](const ElementFacts& facts) {
        return std::strcmp(facts.name, name) == 0;
    });
}

// Copies of the child elements of `root` that no owned element names, in file order.
std::shared_ptr<const pugi::xml_document> elementsNotOwned(pugi::xml_node root) {
    // The copies go into a document of their own so that they outlive the loaded one. Only element
    // nodes are kept; comments and text among the root's children are dropped.
    auto kept = std::make_shared<pugi::xml_document>();
    for (const pugi::xml_node child : root.children()) {
        if (child.type() == pugi::node_element && !isOwned(child.name()))
            kept->append_copy(child);
    }
    return kept;
}

}  // namespace

// Flags thus start at "0" and the bit rate at position 5.
GeneralParameters::GeneralParameters() {
    for (int index = 0; index < kElementCount; ++index)
        values_[index] = dialogDefault(static_cast<Element>(index));
}

GeneralParameters GeneralParameters::fromRoot(pugi::xml_node root) {
    GeneralParameters parameters;
    for (int index = 0; index < kElementCount; ++index) {
        const auto element = static_cast<Element>(index);
        // The Wi-Fi switch keeps the constructor's "0" whatever the file holds. Since its name is
        // owned, it is not kept either, so saving writes "0" in place of the stored value.
        if (element == kDhcpWiFi)
            continue;
        // A missing element reads as its default text and then takes the same path as a stored
        // one.
        const QString stored = xml::childText(root, elementName(element), dialogDefault(element));
        switch (kElements[element].kind) {
            case Kind::Text:
                parameters.setText(element, stored);
                break;
            case Kind::Flag:
                parameters.setFlag(element, stored == kSet);
                break;
            case Kind::BitRate:
                parameters.setBitRate(bitRatePosition(stored));
                break;
        }
    }
    parameters.notOwned_ = elementsNotOwned(root);
    return parameters;
}

Result<GeneralParameters> GeneralParameters::load(const QString& path) {
    // No file gives defaults and no kept elements; notOwned_ stays null, which fileBytes allows
    // for.
    if (!isPresent(path))
        return GeneralParameters();
    pugi::xml_document document;
    if (const Status loaded = xml::load(path, document); !loaded)
        return unreadableFileMessage(path, loaded.error());
    return fromRoot(xml::root(document));
}

// Drops the trailing "K" and reads the digits: position 5 is "250K", which gives 250. The empty
// last entry never reaches here.
std::optional<int> bitRateKbits(int position) {
    if (!isBitRateChosen(position))
        return std::nullopt;
    return QLatin1StringView(kBitRateEntries[static_cast<size_t>(position)]).chopped(1).toInt();
}

// Going through load means a missing file gives the default "1" and so node 1.
std::optional<int> converterNodeId(const QString& parGenPath) {
    const Result<GeneralParameters> parameters = GeneralParameters::load(parGenPath);
    if (!parameters)
        return std::nullopt;
    const std::optional<std::int32_t> nodeId = readInt32(parameters->text(kNodeId));
    return nodeId && canopen::isNodeId(*nodeId) ? nodeId : std::nullopt;
}

bool GeneralParameters::flag(Element element) const {
    return values_[element] == kSet;
}

void GeneralParameters::setFlag(Element element, bool set) {
    values_[element] = QString::fromUtf16(set ? kSet : kNotSet);
}

int GeneralParameters::bitRate() const {
    // A stored text that is not a number reads as none; setBitRate writes any position given,
    // inside the list or not.
    return readInt32Or(values_[kBitRate], kNoBitRate);
}

void GeneralParameters::setBitRate(int position) {
    values_[kBitRate] = QString::number(position);
}

std::optional<CheckFailure> GeneralParameters::Controllo_Dati() const {
    // Built on the first call and shared by every instance after.
    static const std::vector<Check> kChecks = makeChecks();
    for (const Check& check : kChecks) {
        if (check.onlyWhen != kAlways && !flag(check.onlyWhen))
            continue;
        // The first failure ends the scan; later checks are not run.
        if (!passes(check, values_[check.element]))
            return CheckFailure{check.element, Message(check.failureText)};
    }
    return std::nullopt;
}

QByteArray GeneralParameters::fileBytes() const {
    xml::ProjectFileWriter writer(kRootName);
    for (int index = 0; index < kElementCount; ++index) {
        xml::ProjectFileWriter::addTextElement(
            writer.root(), elementName(static_cast<Element>(index)), values_[index]);
    }
    // Null for parameters made by the constructor or loaded from a missing file; nothing is
    // appended then.
    if (notOwned_) {
        for (const pugi::xml_node kept : notOwned_->children())
            writer.root().append_copy(kept);
    }
    return writer.bytes();
}

}  // namespace tessellor::par_gen
