#include "eds/eds_pdos.h"

#include <numeric>

#include "eds/eds_number.h"
#include "eds/eds_texts.h"
#include "eds/ini_sections.h"

namespace tessellor::eds {
namespace {

// Receive PDOs 1..512 have their communication objects from 0x1400, transmit PDOs from 0x1800;
// each mapping object lies 0x200 above.
constexpr quint16 kReceiveCommunication = 0x1400;
constexpr quint16 kTransmitCommunication = 0x1800;
constexpr int kPdosPerDirection = 512;
constexpr quint16 kMappingOffset = 0x200;
// Indices 0x0001..0x0007 stand for the basic data types: a mapping entry naming one only
// fills room in the PDO.
constexpr quint16 kLastDummyIndex = 0x0007;
constexpr quint32 kBaseFrameIds = 0x7FF;
constexpr quint32 kExtendedFrameIds = 0x1FFFFFFF;

class PdoReader {
  public:
    PdoReader(const EdsDevice& device, int nodeId) : device_(device), nodeId_(nodeId) {}

    DevicePdos read() {
        for (const quint16 first : {kReceiveCommunication, kTransmitCommunication}) {
            for (int offset = 0; offset < kPdosPerDirection; ++offset) {
                const quint16 index = static_cast<quint16>(first + offset);
                if (device_.object(index))
                    result_.pdos.push_back(pdo(index, first == kTransmitCommunication, offset + 1));
            }
        }
        return std::move(result_);
    }

  private:
    EdsPdo pdo(quint16 index, bool transmits, int number) {
        EdsPdo pdo;
        pdo.deviceTransmits = transmits;
        pdo.number = number;
        pdo.communicationIndex = index;
        if (const std::optional<qint64> cobId = value(index, 1))
            pdo.cobIdEntry = static_cast<quint32>(*cobId);
        if (const std::optional<qint64> type = value(index, 2))
            pdo.transmissionType = static_cast<int>(*type);
        const quint16 mapping = index + kMappingOffset;
        const qint64 count = value(mapping, 0).value_or(0);
        for (int sub = 1; sub <= count && sub <= 0xFF; ++sub) {
            if (std::optional<MappedObject> entry = mappedObject(mapping, static_cast<quint8>(sub)))
                pdo.mapped.push_back(std::move(*entry));
        }
        return pdo;
    }

    // A mapping entry: index (16 bits), sub-index (8 bits) and length in bits (8 bits).
    std::optional<MappedObject> mappedObject(quint16 mapping, quint8 sub) {
        const std::optional<qint64> entry = value(mapping, sub);
        if (!entry)
            return std::nullopt;
        const quint32 bits = static_cast<quint32>(*entry);
        MappedObject mapped{static_cast<quint16>(bits >> 16),
                            static_cast<quint8>(bits >> 8),
                            static_cast<int>(bits & 0xFF),
                            {}};
        if (mapped.index <= kLastDummyIndex)
            return mapped;
        const EdsVariable* target = device_.variable(mapped.index, mapped.subIndex);
        if (!target) {
            const EdsVariable* variable = device_.variable(mapping, sub);
            result_.problems.push_back(
                lineProblem(variable->valueLine, texts::kEdsMappingUnknownObject)
                    .message.value(variable->value));
            return std::nullopt;
        }
        mapped.name = target->name;
        return mapped;
    }

    // The value of a sub-index as a number; nothing when the file has none or it depends on a
    // node ID not known. A value that is not a number is reported.
    std::optional<qint64> value(quint16 index, quint8 sub) {
        const EdsVariable* variable = device_.variable(index, sub);
        if (!variable || variable->value.isEmpty())
            return std::nullopt;
        const std::optional<EdsNumber> number = readEdsNumber(variable->value);
        if (!number) {
            result_.problems.push_back(lineProblem(variable->valueLine, texts::kEdsValueUnreadable1)
                                           .message.value(variable->valueKey)
                                           .text(texts::kEdsValueUnreadable2)
                                           .value(variable->value));
            return std::nullopt;
        }
        if (number->dependsOnNode() && nodeId_ == 0)
            return std::nullopt;
        return number->at(nodeId_);
    }

    const EdsDevice& device_;
    int nodeId_;
    DevicePdos result_;
};

}  // namespace

quint32 EdsPdo::cobId() const {
    return cobIdEntry.value_or(0) & (extendedFrame() ? kExtendedFrameIds : kBaseFrameIds);
}

int EdsPdo::totalBits() const {
    return std::accumulate(mapped.begin(), mapped.end(), 0,
                           [](int sum, const MappedObject& object) { return sum + object.bits; });
}

QString EdsPdo::mappedNames() const {
    QStringList names;
    for (const MappedObject& object : mapped) {
        if (!object.name.isEmpty())
            names << object.name;
    }
    return names.join(QLatin1String(", "));
}

EdsPdo::Refusal EdsPdo::refusal() const {
    if (!cobIdEntry)
        return Refusal::NoCobId;
    if (!enabled())
        return Refusal::Disabled;
    if (extendedFrame())
        return Refusal::ExtendedFrame;
    if (totalBits() == 0)
        return Refusal::NoMapping;
    if (bytes() > kMaxPdoBytes)
        return Refusal::TooLong;
    return Refusal::None;
}

int refusalText(EdsPdo::Refusal refusal) {
    switch (refusal) {
        case EdsPdo::Refusal::None:
            return -1;
        case EdsPdo::Refusal::NoCobId:
            return texts::kPdoNoCobId;
        case EdsPdo::Refusal::Disabled:
            return texts::kPdoDisabled;
        case EdsPdo::Refusal::ExtendedFrame:
            return texts::kPdoExtendedFrame;
        case EdsPdo::Refusal::NoMapping:
            return texts::kPdoNoMapping;
        case EdsPdo::Refusal::TooLong:
            return texts::kPdoTooLong;
    }
    return -1;
}

DevicePdos devicePdos(const EdsDevice& device, int nodeId) {
    return PdoReader(device, nodeId).read();
}

}  // namespace tessellor::eds
