#include "eds/eds_pdos.h"

#include <numeric>

#include "base/canopen_limits.h"
#include "base/hex_text.h"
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
constexpr quint32 kExtendedFrameIds = 0x1FFFFFFF;
constexpr quint32 kBaseFrameIds = canopen::kMaxCobId;
constexpr quint32 kExtendedFrameFlag = 0x20000000;
// Transmission types 241 to 251 are reserved.
constexpr qint64 kFirstReservedType = 241;
constexpr qint64 kLastReservedType = 251;
constexpr int kEntryBits = 32;
constexpr int kByteBits = 8;  // a sub-index, a count, a transmission type

// "0x6040 sub-index 0x00": a mapped object the file does not describe.
Message objectAt(quint16 index, quint8 subIndex) {
    return Message()
        .value(hexText(index, 4, u"0x"))
        .text(texts::kMappedSubIndex)
        .value(hexText(subIndex, 2));
}

// What a master checks of a mapped object: that it may be mapped, is as long as the entry
// says and, in a PDO the device receives, can be written.
MappedObject::Fault faultOf(const EdsVariable& target, int bits, bool transmits) {
    if (!target.pdoMapping)
        return MappedObject::Fault::NotMappable;
    const DataType* type = dataType(target.dataType);
    if (type && type->bits > 0 && type->bits != bits)
        return MappedObject::Fault::LengthDiffers;
    if (!transmits && target.access && !isWritable(*target.access))
        return MappedObject::Fault::ReadOnlyReceived;
    if (transmits && target.access && !isReadable(*target.access))
        return MappedObject::Fault::WriteOnlyTransmitted;
    return MappedObject::Fault::None;
}

class PdoReader {
  public:
    PdoReader(const EdsDevice& device, int nodeId)
        : device_(device), nodeId_(nodeId), room_(device.textRoom - device.textUsed) {}

    // Nothing when the mapped objects' names take more than the device's room.
    std::optional<DevicePdos> read() && {
        for (const quint16 first : {kReceiveCommunication, kTransmitCommunication}) {
            for (int offset = 0; offset < kPdosPerDirection; ++offset) {
                const quint16 index = static_cast<quint16>(first + offset);
                if (!device_.object(index))
                    continue;
                result_.pdos.push_back(pdo(index, first == kTransmitCommunication, offset + 1));
                if (room_ < 0)
                    return std::nullopt;
            }
        }
        const qsizetype omitted = problems_.omitted();
        for (LineProblem& problem : std::move(problems_).inLineOrder())
            result_.problems.push_back(std::move(problem.message));
        if (omitted > 0) {
            result_.problems.push_back(Message(texts::kEdsProblemsOmitted1)
                                           .value(omitted)
                                           .text(texts::kEdsProblemsOmitted2));
        }
        return std::move(result_);
    }

  private:
    EdsPdo pdo(quint16 index, bool transmits, int number) {
        EdsPdo pdo;
        pdo.deviceTransmits = transmits;
        pdo.number = number;
        pdo.communicationIndex = index;
        pdo.cobIdEntry = cobIdEntry(index);
        // A type too wide is kept, so that the PDO says why it is not offered.
        pdo.transmissionType = value(index, 2, kByteBits, Width::Kept);
        const quint16 mapping = index + kMappingOffset;
        const qint64 count = value(mapping, 0, kByteBits).value_or(0);
        for (int sub = 1; sub <= count && room_ >= 0; ++sub) {
            std::optional<MappedObject> entry =
                mappedObject(mapping, static_cast<quint8>(sub), transmits);
            if (!entry) {
                // A master maps all the entries the count names: this PDO cannot be built.
                pdo.mappingIncomplete = true;
                if (!hasValue(mapping, static_cast<quint8>(sub)))
                    reportMissingEntry(mapping, count, sub);
                continue;
            }
            room_ -= entry->name.size();
            pdo.mapped.push_back(std::move(*entry));
        }
        return pdo;
    }

    // Bits 11 to 28 of an 11-bit frame's COB-ID are clear; one that sets them is not read.
    std::optional<quint32> cobIdEntry(quint16 index) {
        const std::optional<qint64> read = value(index, 1, kEntryBits);
        if (!read)
            return std::nullopt;
        const auto entry = static_cast<quint32>(*read);
        if ((entry & kExtendedFrameFlag) == 0 &&
            (entry & kExtendedFrameIds & ~kBaseFrameIds) != 0) {
            report(*device_.variable(index, 1), texts::kEdsCobIdReserved);
            return std::nullopt;
        }
        return entry;
    }

    bool hasValue(quint16 index, quint8 sub) const {
        const EdsVariable* variable = device_.variable(index, sub);
        return variable && !variable->value.isEmpty();
    }

    void reportMissingEntry(quint16 mapping, qint64 count, int sub) {
        const EdsVariable* countVariable = device_.variable(mapping, 0);
        problems_.add(countVariable->valueLine, texts::kEdsMappingCount1)
            .value(hexText(mapping, 4))
            .text(texts::kEdsMappingCount2)
            .value(count)
            .text(texts::kEdsMappingCount3)
            .value(sub)
            .text(texts::kEdsMappingCount4);
    }

    // A mapping entry: index (16 bits), sub-index (8 bits) and length in bits (8 bits).
    std::optional<MappedObject> mappedObject(quint16 mapping, quint8 sub, bool transmits) {
        const std::optional<qint64> entry = value(mapping, sub, kEntryBits);
        if (!entry)
            return std::nullopt;
        const quint32 bits = static_cast<quint32>(*entry);
        MappedObject mapped{static_cast<quint16>(bits >> 16),
                            static_cast<quint8>(bits >> 8),
                            static_cast<int>(bits & 0xFF),
                            {},
                            MappedObject::Fault::None};
        if (mapped.index <= kLastDummyIndex)
            return mapped;
        const EdsVariable* target = device_.variable(mapped.index, mapped.subIndex);
        if (!target) {
            const EdsVariable* variable = device_.variable(mapping, sub);
            problems_.add(variable->valueLine, texts::kEdsMappingUnknownObject)
                .append(objectAt(mapped.index, mapped.subIndex))
                .text(texts::kMappedBits1)
                .value(mapped.bits)
                .text(texts::kMappedBits2);
            mapped.fault = MappedObject::Fault::Undescribed;
            return mapped;
        }
        mapped.name = target->name;
        mapped.fault = faultOf(*target, mapped.bits, transmits);
        return mapped;
    }

    // What a value wider than its field gives.
    enum class Width { Refused, Kept };

    // The value of a sub-index as a number of a field of `bits`; nothing when the file has
    // none or it depends on a node ID not known. A value that is not a number or does not fit
    // the field is reported, and given only when `width` keeps it.
    std::optional<qint64> value(quint16 index, quint8 sub, int bits, Width width = Width::Refused) {
        const EdsVariable* variable = device_.variable(index, sub);
        if (!variable || variable->value.isEmpty())
            return std::nullopt;
        const std::optional<EdsNumber> number = readEdsNumber(variable->value);
        if (!number) {
            report(*variable, texts::kEdsValueUnreadable2);
            return std::nullopt;
        }
        if (number->dependsOnNode() && nodeId_ == 0)
            return std::nullopt;
        const std::optional<qint64> read = number->at(nodeId_);
        if (!read || !fitsBits(*read, bits)) {
            report(*variable, texts::kEdsValueTooWide1, bits);
            return width == Width::Kept ? read : std::nullopt;
        }
        return read;
    }

    // The value of `variable` is not understood (`text` kEdsValueUnreadable2), does not fit
    // `bits` (kEdsValueTooWide1) or is not what its field takes (another text).
    void report(const EdsVariable& variable, int text, int bits = 0) {
        Message& message = problems_.add(variable.valueLine, texts::kEdsValueUnreadable1)
                               .value(variable.valueKey)
                               .text(text);
        if (text == texts::kEdsValueTooWide1)
            message.value(bits).text(texts::kEdsValueTooWide2);
        message.value(quoted(variable.value));
    }

    const EdsDevice& device_;
    int nodeId_;
    qint64 room_;
    DevicePdos result_;
    LineProblems problems_;
};

}  // namespace

quint32 EdsPdo::cobId() const {
    return cobIdEntry.value_or(0) & (extendedFrame() ? kExtendedFrameIds : kBaseFrameIds);
}

int EdsPdo::totalBits() const {
    return std::accumulate(mapped.begin(), mapped.end(), 0,
                           [](int sum, const MappedObject& object) { return sum + object.bits; });
}

QString EdsPdo::name() const {
    return QString::fromLatin1(deviceTransmits ? "TPDO" : "RPDO") + QString::number(number);
}

QString EdsPdo::mappedNames() const {
    QStringList names;
    for (const MappedObject& object : mapped) {
        if (object.fault == MappedObject::Fault::Undescribed)
            names << objectAt(object.index, object.subIndex).render();
        else if (!object.name.isEmpty())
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
    if (transmissionType &&
        (!fitsBits(*transmissionType, kByteBits) ||
         (*transmissionType >= kFirstReservedType && *transmissionType <= kLastReservedType)))
        return Refusal::TransmissionType;
    if (mappingIncomplete)
        return Refusal::MappingIncomplete;
    if (totalBits() == 0)
        return Refusal::NoMapping;
    for (const MappedObject& object : mapped) {
        switch (object.fault) {
            case MappedObject::Fault::None:
                break;
            case MappedObject::Fault::Undescribed:
                return Refusal::UndescribedObject;
            case MappedObject::Fault::NotMappable:
                return Refusal::NotMappable;
            case MappedObject::Fault::LengthDiffers:
                return Refusal::LengthDiffers;
            case MappedObject::Fault::ReadOnlyReceived:
                return Refusal::ReadOnlyReceived;
            case MappedObject::Fault::WriteOnlyTransmitted:
                return Refusal::WriteOnlyTransmitted;
        }
    }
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
        case EdsPdo::Refusal::TransmissionType:
            return texts::kPdoTransmissionType;
        case EdsPdo::Refusal::NoMapping:
            return texts::kPdoNoMapping;
        case EdsPdo::Refusal::UndescribedObject:
            return texts::kPdoUndescribedObject;
        case EdsPdo::Refusal::NotMappable:
            return texts::kPdoNotMappable;
        case EdsPdo::Refusal::LengthDiffers:
            return texts::kPdoLengthDiffers;
        case EdsPdo::Refusal::ReadOnlyReceived:
            return texts::kPdoReadOnlyReceived;
        case EdsPdo::Refusal::WriteOnlyTransmitted:
            return texts::kPdoWriteOnlyTransmitted;
        case EdsPdo::Refusal::MappingIncomplete:
            return texts::kPdoMappingIncomplete;
        case EdsPdo::Refusal::TooLong:
            return texts::kPdoTooLong;
    }
    return -1;
}

Result<DevicePdos> devicePdos(const EdsDevice& device, int nodeId) {
    std::optional<DevicePdos> read = PdoReader(device, nodeId).read();
    if (!read) {
        return Message(texts::kEdsTooMuchText1)
            .value(device.textRoom)
            .text(texts::kEdsTooMuchText2);
    }
    return std::move(*read);
}

}  // namespace tessellor::eds
