#include <algorithm>

#include "base/canopen_limits.h"
#include "base/file_read.h"
#include "base/hex_text.h"
#include "eds/eds_device.h"
#include "eds/eds_number.h"
#include "eds/eds_texts.h"
#include "eds/ini_sections.h"
#include "text/file_messages.h"

namespace tessellor::eds {
namespace {

constexpr const char* kObjectLists[] = {"MandatoryObjects", "OptionalObjects",
                                        "ManufacturerObjects"};
constexpr qint64 kMaxIndex = 0xFFFF;
constexpr int kIndexBits = 16;
constexpr int kDataTypeBits = 16;
constexpr int kObjectTypeBits = 8;
constexpr int kSubIndexBits = 8;
constexpr int kHexIndexDigits = 4;
// Sub-objects in sections of their own and in compact arrays. The largest device files
// describe a few ten thousand; the limit keeps what a small text can expand to bounded.
constexpr qint64 kMaxSubIndicesInAll = 100000;
const QString kParameterValue = QStringLiteral("ParameterValue");
const QString kDefaultValue = QStringLiteral("DefaultValue");

bool isHexDigit(QChar character) {
    const char16_t lower = character.toLower().unicode();
    return (lower >= u'0' && lower <= u'9') || (lower >= u'a' && lower <= u'f');
}

bool allHex(QStringView digits) {
    return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), isHexDigit);
}

// Where a section of an object's name stands: the object itself, one sub-index, or the names
// and values of a compact array ([XXXXName], [XXXXValue]), which the object finds itself.
struct Place {
    enum Kind { None, Object, SubIndex, CompactPart, Unplaced } kind = None;
    quint16 index = 0;
    quint8 subIndex = 0;
};

// Names beginning with an index ("1000", "1000sub1"), hexadecimal digits alone or "0x" are
// the reader's to place; any other name ("FileInfo", "M1ModuleInfo") is another kind of section.
Place placeOf(QStringView name) {
    const bool indexLike = name.startsWith(u"0x", Qt::CaseInsensitive) || allHex(name) ||
                           (name.size() > kHexIndexDigits && allHex(name.left(kHexIndexDigits)));
    if (!indexLike)
        return {};
    if (!allHex(name.left(kHexIndexDigits)) || name.size() < kHexIndexDigits)
        return {Place::Unplaced};
    const auto index = static_cast<quint16>(name.left(kHexIndexDigits).toUInt(nullptr, 16));
    const QStringView rest = name.mid(kHexIndexDigits);
    if (rest.isEmpty())
        return {Place::Object, index};
    if (rest.compare(u"Name", Qt::CaseInsensitive) == 0 ||
        rest.compare(u"Value", Qt::CaseInsensitive) == 0)
        return {Place::CompactPart, index};
    const QStringView digits = rest.mid(3);
    if (rest.startsWith(u"sub", Qt::CaseInsensitive) && allHex(digits) && digits.size() <= 4) {
        const uint sub = digits.toUInt(nullptr, 16);
        if (sub <= canopen::kMaxSubIndex)
            return {Place::SubIndex, index, static_cast<quint8>(sub)};
    }
    return {Place::Unplaced};
}

// A section of an object or one of its sub-indices, as the reader sorts them.
struct Placed {
    quint16 index;
    int subIndex;  // -1 for the object's own section
    const IniSection* section;
};

// The sections of one object: its own and those of its sub-indices, by sub-index.
struct ObjectSections {
    quint16 index = 0;
    const IniSection* object = nullptr;
    std::vector<std::pair<quint8, const IniSection*>> subs;
    int compact = 0;  // the entries of a compact array, 0 for none
};

class Reader {
  public:
    Reader(IniSections& file, qint64 textRoom)
        : file_(file), wholeRoom_(textRoom), room_(textRoom) {}

    // The sub-objects the file describes would go past the limit.
    bool collect() {
        readIdentity();
        collectSections();
        checkObjectLists();
        qint64 subIndices = 0;
        for (ObjectSections& object : objects_) {
            object.compact = compactEntries(*object.object);
            subIndices += object.compact > 0 ? object.compact + 1
                                             : std::max<qint64>(1, std::ssize(object.subs));
        }
        checkCompactParts();
        return subIndices <= kMaxSubIndicesInAll;
    }

    // Nothing when the names and values of the objects would take more than the file's room.
    std::optional<EdsDevice> read() && {
        for (const ObjectSections& object : objects_) {
            readObject(object);
            if (room_ < 0)
                return std::nullopt;
        }
        device_.textRoom = wholeRoom_;
        device_.textUsed = wholeRoom_ - room_;
        LineProblems all = std::move(problems_);
        all.add(std::move(file_.problems));
        const qsizetype before = all.omitted();
        std::vector<LineProblem> sorted = std::move(all).inLineOrder();
        for (LineProblem& problem : sorted)
            device_.problems.push_back(std::move(problem.message));
        if (const qsizetype omitted = std::max(before, all.omitted()); omitted > 0) {
            device_.problems.push_back(Message(texts::kEdsProblemsOmitted1)
                                           .value(omitted)
                                           .text(texts::kEdsProblemsOmitted2));
        }
        return std::move(device_);
    }

  private:
    void readIdentity() {
        if (const IniSection* info = file_.section(u"FileInfo"))
            device_.fileName = text(*info, u"FileName");
        if (const IniSection* info = file_.section(u"DeviceInfo")) {
            device_.vendorName = text(*info, u"VendorName");
            device_.productName = text(*info, u"ProductName");
            for (const int rate : {10, 20, 50, 125, 250, 500, 800, 1000}) {
                if (number(*info, QStringLiteral("BaudRate_%1").arg(rate)) == 1)
                    device_.bitRates.push_back(rate);
            }
        }
        if (const IniSection* commissioning = file_.section(u"DeviceComissioning")) {
            const std::optional<qint64> node = number(*commissioning, u"NodeID");
            if (node && canopen::isNodeId(*node))
                device_.nodeId = static_cast<int>(*node);
            else if (node)
                unreadable(*commissioning->value(u"NodeID"), QStringLiteral("NodeID"),
                           texts::kEdsNotNodeId);
        }
    }

    // Sections named "XXXX" and "XXXXsubY" in hexadecimal; a sub-index without its object and
    // a name that places nothing are left out.
    void collectSections() {
        std::vector<Placed> placed;
        for (const IniSection& section : file_.sections()) {
            const Place place = placeOf(section.name());
            if (place.kind == Place::Unplaced) {
                unplaced(section);
            } else if (place.kind == Place::Object) {
                placed.push_back({place.index, -1, &section});
            } else if (place.kind == Place::SubIndex) {
                placed.push_back({place.index, place.subIndex, &section});
            } else if (place.kind == Place::CompactPart) {
                compactParts_.push_back({place.index, -1, &section});
            }
        }
        std::stable_sort(placed.begin(), placed.end(), [](const Placed& one, const Placed& other) {
            return std::pair(one.index, one.subIndex) < std::pair(other.index, other.subIndex);
        });
        for (size_t at = 0; at < placed.size();) {
            size_t end = at;
            while (end < placed.size() && placed[end].index == placed[at].index)
                ++end;
            if (placed[at].subIndex >= 0) {
                for (size_t sub = at; sub < end; ++sub) {
                    problem(placed[sub].section->line(), texts::kEdsSubWithoutObject1)
                        .value(quoted(placed[sub].section->name()))
                        .text(texts::kEdsSubWithoutObject2);
                }
                at = end;
                continue;
            }
            ObjectSections object{placed[at].index, placed[at].section, {}, 0};
            for (size_t sub = at + 1; sub < end; ++sub) {
                // "[1000sub1]" and "[1000sub01]" name one sub-index: the first one holds.
                if (placed[sub].subIndex == placed[sub - 1].subIndex) {
                    problem(placed[sub].section->line(), texts::kIniSectionAgain1)
                        .value(quoted(placed[sub].section->name()))
                        .text(texts::kIniSectionAgain2);
                    continue;
                }
                object.subs.emplace_back(static_cast<quint8>(placed[sub].subIndex),
                                         placed[sub].section);
            }
            objects_.push_back(std::move(object));
            at = end;
        }
    }

    const ObjectSections* objectAt(quint16 index) const {
        const auto found = std::lower_bound(
            objects_.begin(), objects_.end(), index,
            [](const ObjectSections& object, quint16 wanted) { return object.index < wanted; });
        return found != objects_.end() && found->index == index ? &*found : nullptr;
    }

    void unplaced(const IniSection& section) {
        problem(section.line(), texts::kEdsSectionUnplaced1)
            .value(quoted(section.name()))
            .text(texts::kEdsSectionUnplaced2);
    }

    // Names and values ([XXXXName], [XXXXValue]) of an object that is no compact array place
    // nothing.
    void checkCompactParts() {
        for (const Placed& part : compactParts_) {
            const ObjectSections* owner = objectAt(part.index);
            if (!owner || owner->compact == 0)
                unplaced(*part.section);
        }
    }

    // Every object the lists name has a section; objects with a section but not listed are
    // read all the same. A list that counts more entries than it has is reported once.
    void checkObjectLists() {
        for (const char* listName : kObjectLists) {
            const IniSection* list = file_.section(QString::fromLatin1(listName));
            if (!list)
                continue;
            const std::optional<qint64> count = number(*list, u"SupportedObjects");
            for (qint64 entry = 1; count && entry <= std::min(*count, kMaxIndex + 1); ++entry) {
                const QString key = QString::number(entry);
                const std::optional<IniValue> value = list->value(key);
                if (!value) {
                    // The list ends where its entries end, whatever its count says.
                    missingKey(*list, key);
                    break;
                }
                const std::optional<quint64> index = fitting(*list, key, kIndexBits);
                if (index && !objectAt(static_cast<quint16>(*index))) {
                    problem(value->line, texts::kEdsListedWithoutSection1)
                        .value(quoted(value->text))
                        .text(texts::kEdsListedWithoutSection2);
                }
            }
        }
    }

    // The entries of a compact array; 0 when the object is none.
    int compactEntries(const IniSection& section) {
        const std::optional<quint64> compact = fitting(section, u"CompactSubObj", kSubIndexBits);
        return static_cast<int>(compact.value_or(0));
    }

    void readObject(const ObjectSections& sections) {
        const IniSection& section = *sections.object;
        EdsObject object{
            sections.index, text(section, u"ParameterName"), kObjectVar, section.line(), {}};
        if (const std::optional<quint64> type = fitting(section, u"ObjectType", kObjectTypeBits))
            object.objectType = static_cast<int>(*type);
        const bool complex = object.objectType == kObjectArray ||
                             object.objectType == kObjectRecord ||
                             object.objectType == kObjectDefStruct || !sections.subs.empty();
        spend(object.name.size());
        if (sections.compact > 0) {
            readCompact(object, section, sections.compact);
        } else if (complex) {
            requiredText(section, u"ParameterName");
            checkSubNumber(sections);
            for (const auto& [sub, subSection] : sections.subs)
                addVariable(object, variable(sections.index, sub, *subSection));
        } else {
            addVariable(object, variable(sections.index, 0, section));
        }
        device_.objects.push_back(std::move(object));
    }

    // An array or record that promises more sub-indices than it describes.
    void checkSubNumber(const ObjectSections& sections) {
        const std::optional<quint64> promised =
            fitting(*sections.object, u"SubNumber", kSubIndexBits);
        if (!promised || *promised <= sections.subs.size())
            return;
        problem(sections.object->line(), texts::kEdsSubsMissing1)
            .value(hexText(sections.index, kHexIndexDigits))
            .text(texts::kEdsSubsMissing2)
            .value(static_cast<qint64>(*promised))
            .text(texts::kEdsSubsMissing3)
            .value(std::ssize(sections.subs));
    }

    // An array written in one section: sub-index 0 holds the number of entries, each entry
    // has the object's type and access; names and values may follow in [XXXXName] and
    // [XXXXValue].
    void readCompact(EdsObject& object, const IniSection& section, int count) {
        const QString prefix = section.name().toString();
        const IniSection* names = file_.section(prefix + QLatin1String("Name"));
        const IniSection* values = file_.section(prefix + QLatin1String("Value"));
        EdsVariable entries = variable(object.index, 0, section);
        EdsVariable number = entries;
        number.name = QStringLiteral("NrOfObjects");
        number.dataType = 0x0005;
        number.access = Access::ReadOnly;
        number.pdoMapping = false;
        number.value = QString::number(count);
        number.valueLine = section.line();
        object.variables.reserve(static_cast<size_t>(count) + 1);
        addVariable(object, number);
        for (int sub = 1; sub <= count && room_ >= 0; ++sub) {
            const QString key = QString::number(sub);
            const std::optional<IniValue> name = names ? names->value(key) : std::nullopt;
            const std::optional<IniValue> value = values ? values->value(key) : std::nullopt;
            // Counted before the entry is made, so that a refused file takes no more memory.
            if (!spend((name ? name->text.size() : object.name.size() + 1 + key.size()) +
                       (value ? value->text.size() : entries.value.size())))
                return;
            EdsVariable entry = entries;
            entry.subIndex = static_cast<quint8>(sub);
            entry.name = name ? name->text.toString() : object.name + u' ' + key;
            if (value) {
                entry.value = value->text.toString();
                entry.valueKey = key;
                entry.valueLine = value->line;
            }
            object.variables.push_back(std::move(entry));
        }
    }

    void addVariable(EdsObject& object, EdsVariable variable) {
        spend(variable.name.size() + variable.value.size());
        object.variables.push_back(std::move(variable));
    }

    // Takes `characters` from the room the file's names and values may fill; false once it is
    // used up.
    bool spend(qsizetype characters) {
        room_ -= characters;
        return room_ >= 0;
    }

    EdsVariable variable(quint16 index, quint8 subIndex, const IniSection& section) {
        EdsVariable result;
        result.index = index;
        result.subIndex = subIndex;
        result.name = requiredText(section, u"ParameterName");
        result.line = section.line();
        if (!section.value(u"DataType"))
            missingKey(section, QStringLiteral("DataType"));
        if (const std::optional<quint64> type = fitting(section, u"DataType", kDataTypeBits))
            result.dataType = static_cast<quint16>(*type);
        if (const std::optional<IniValue> access = section.value(u"AccessType")) {
            result.access = readAccess(access->text);
            if (!result.access)
                unreadable(*access, QStringLiteral("AccessType"));
        } else {
            missingKey(section, QStringLiteral("AccessType"));
        }
        const std::optional<qint64> mapping = number(section, u"PDOMapping");
        if (mapping && *mapping != 0 && *mapping != 1)
            unreadable(*section.value(u"PDOMapping"), QStringLiteral("PDOMapping"),
                       texts::kEdsNotFlag);
        result.pdoMapping = mapping == 1;
        // An empty configured value leaves the default standing.
        for (const QString& key : {kParameterValue, kDefaultValue}) {
            const std::optional<IniValue> value = section.value(key);
            if (value && (!value->text.isEmpty() || key == kDefaultValue)) {
                result.value = value->text.toString();
                result.valueKey = key;
                result.valueLine = value->line;
                break;
            }
        }
        return result;
    }

    QString text(const IniSection& section, QStringView key) const {
        const std::optional<IniValue> value = section.value(key);
        return value ? value->text.toString() : QString();
    }

    QString requiredText(const IniSection& section, QStringView key) {
        const std::optional<IniValue> value = section.value(key);
        if (!value)
            missingKey(section, key.toString());
        return value ? value->text.toString() : QString();
    }

    // The number under `key`; a value that is not a number is reported.
    std::optional<qint64> number(const IniSection& section, QStringView key) {
        const std::optional<IniValue> value = section.value(key);
        if (!value)
            return std::nullopt;
        const std::optional<EdsNumber> read = readEdsNumber(value->text);
        if (!read || read->dependsOnNode()) {
            unreadable(*value, key.toString());
            return std::nullopt;
        }
        return read->constant;
    }

    // The number under `key` when it fits a field of `bits`; a value that does not is reported.
    std::optional<quint64> fitting(const IniSection& section, QStringView key, int bits) {
        const std::optional<qint64> read = number(section, key);
        if (!read)
            return std::nullopt;
        if (!fitsBits(*read, bits)) {
            tooWide(*section.value(key), key.toString(), bits);
            return std::nullopt;
        }
        return static_cast<quint64>(*read);
    }

    void missingKey(const IniSection& section, const QString& key) {
        problem(section.line(), texts::kEdsKeyMissing1)
            .value(quoted(section.name()))
            .text(texts::kEdsKeyMissing2)
            .value(key);
    }

    // The value of `key` is not understood, or (`why`) not what the key takes.
    void unreadable(const IniValue& value, const QString& key,
                    int why = texts::kEdsValueUnreadable2) {
        problem(value.line, texts::kEdsValueUnreadable1)
            .value(key)
            .text(why)
            .value(quoted(value.text));
    }

    void tooWide(const IniValue& value, const QString& key, int bits) {
        problem(value.line, texts::kEdsValueUnreadable1)
            .value(key)
            .text(texts::kEdsValueTooWide1)
            .value(bits)
            .text(texts::kEdsValueTooWide2)
            .value(quoted(value.text));
    }

    // A new problem of `line`; the caller adds what follows `text`.
    Message& problem(int line, int text) { return problems_.add(line, text); }

    IniSections& file_;
    EdsDevice device_;
    LineProblems problems_;
    std::vector<ObjectSections> objects_;  // by index
    std::vector<Placed> compactParts_;     // [XXXXName] and [XXXXValue] sections
    qint64 wholeRoom_;
    qint64 room_;  // what is left of it
};

}  // namespace

const EdsObject* EdsDevice::object(quint16 index) const {
    const auto found = std::lower_bound(
        objects.begin(), objects.end(), index,
        [](const EdsObject& object, quint16 wanted) { return object.index < wanted; });
    return found != objects.end() && found->index == index ? &*found : nullptr;
}

const EdsVariable* EdsDevice::variable(quint16 index, quint8 subIndex) const {
    const EdsObject* found = object(index);
    if (!found)
        return nullptr;
    for (const EdsVariable& variable : found->variables) {
        if (variable.subIndex == subIndex)
            return &variable;
    }
    return nullptr;
}

Result<EdsDevice> readEds(QByteArray bytes) {
    if (bytes.contains('\0'))
        return Message(texts::kEdsNotText);
    QString text = deviceFileText(bytes);
    bytes = QByteArray();  // the text holds the file from here on
    const qint64 room = textRoom(text.size());
    IniSections sections = readIniSections(std::move(text));
    Reader reader(sections, room);
    if (!reader.collect()) {
        return Message(texts::kEdsTooManySubIndices1)
            .value(kMaxSubIndicesInAll)
            .text(texts::kEdsTooManySubIndices2);
    }
    std::optional<EdsDevice> device = std::move(reader).read();
    if (!device)
        return Message(texts::kEdsTooMuchText1).value(room).text(texts::kEdsTooMuchText2);
    if (device->objects.empty())
        return Message(texts::kEdsNoObject);
    return std::move(*device);
}

Result<EdsDevice> readEdsFile(const QString& path) {
    QByteArray bytes;
    if (const FileReadFailure failure = readWholeFile(path, kMaxDeviceFileSize, bytes);
        failure.failed())
        return unreadableFileMessage(path, fileReadReason(failure, kMaxDeviceFileSize));
    Result<EdsDevice> device = readEds(std::move(bytes));
    if (!device)
        return unreadableFileMessage(path, device.error());
    return device;
}

}  // namespace tessellor::eds
