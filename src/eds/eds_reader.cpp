#include <QMap>
#include <algorithm>

#include "base/file_read.h"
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
constexpr qint64 kMaxSubIndex = 0xFF;

// An index or sub-index written as hexadecimal digits in a section name.
std::optional<quint32> hexName(QStringView digits, qint64 max) {
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok, 16);
    return ok && !digits.startsWith(u'+') && !digits.startsWith(u'-') && value <= max
               ? std::optional<quint32>(static_cast<quint32>(value))
               : std::nullopt;
}

// The sections of one object: its own and those of its sub-indices, by sub-index.
struct ObjectSections {
    const IniSection* object = nullptr;
    QMap<quint8, const IniSection*> subs;
};

class Reader {
  public:
    explicit Reader(const IniSections& file) : file_(file) {}

    EdsDevice read() {
        problems_ = file_.problems;
        readIdentity();
        collectSections();
        checkObjectLists();
        for (auto entry = sections_.cbegin(); entry != sections_.cend(); ++entry)
            readObject(entry.key(), entry.value());
        std::stable_sort(problems_.begin(), problems_.end(),
                         [](const LineProblem& first, const LineProblem& second) {
                             return first.line < second.line;
                         });
        for (LineProblem& problem : problems_)
            device_.problems.push_back(std::move(problem.message));
        return std::move(device_);
    }

  private:
    void readIdentity() {
        if (const IniSection* info = file_.section(u"FileInfo"))
            device_.fileName = text(*info, u"FileName");
        if (const IniSection* info = file_.section(u"DeviceInfo")) {
            device_.vendorName = text(*info, u"VendorName");
            device_.productName = text(*info, u"ProductName");
        }
        if (const IniSection* commissioning = file_.section(u"DeviceComissioning")) {
            const std::optional<qint64> node = number(*commissioning, u"NodeID");
            if (node && *node >= 1 && *node <= 127)
                device_.nodeId = static_cast<int>(*node);
        }
    }

    // Sections named "XXXX" and "XXXXsubY" in hexadecimal; a sub-index without its object is
    // left out.
    void collectSections() {
        for (const IniSection& section : file_.sections) {
            const QStringView name = section.name;
            const std::optional<quint32> index =
                name.size() >= 4 ? hexName(name.left(4), kMaxIndex) : std::nullopt;
            if (!index)
                continue;
            if (name.size() == 4) {
                sections_[static_cast<quint16>(*index)].object = &section;
            } else if (name.mid(4, 3).compare(u"sub", Qt::CaseInsensitive) == 0) {
                if (const std::optional<quint32> sub = hexName(name.mid(7), kMaxSubIndex))
                    sections_[static_cast<quint16>(*index)].subs[static_cast<quint8>(*sub)] =
                        &section;
            }
        }
        for (auto entry = sections_.begin(); entry != sections_.end();) {
            if (entry.value().object) {
                ++entry;
                continue;
            }
            for (const IniSection* sub : std::as_const(entry.value().subs)) {
                problem(sub->line, texts::kEdsSubWithoutObject1)
                    .value(sub->name)
                    .text(texts::kEdsSubWithoutObject2);
            }
            entry = sections_.erase(entry);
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
                if (!list->value(key)) {
                    // The list ends where its entries end, whatever its count says.
                    missingKey(*list, key);
                    break;
                }
                const std::optional<qint64> index = number(*list, key);
                if (index && !sections_.contains(static_cast<quint16>(*index))) {
                    problem(list->value(key)->line, texts::kEdsListedWithoutSection1)
                        .value(list->value(key)->text)
                        .text(texts::kEdsListedWithoutSection2);
                }
            }
        }
    }

    void readObject(quint16 index, const ObjectSections& sections) {
        const IniSection& section = *sections.object;
        EdsObject object{index, text(section, u"ParameterName"), kObjectVar, section.line, {}};
        if (section.value(u"ObjectType"))
            object.objectType =
                static_cast<int>(number(section, u"ObjectType").value_or(kObjectVar));
        const std::optional<qint64> compact = number(section, u"CompactSubObj");
        const bool complex = object.objectType == kObjectArray ||
                             object.objectType == kObjectRecord ||
                             object.objectType == kObjectDefStruct || !sections.subs.isEmpty();
        if (compact && *compact > 0 && *compact <= kMaxSubIndex) {
            readCompact(object, section, static_cast<int>(*compact));
        } else if (complex) {
            requiredText(section, u"ParameterName");
            for (auto sub = sections.subs.cbegin(); sub != sections.subs.cend(); ++sub)
                object.variables.push_back(variable(index, sub.key(), *sub.value()));
        } else {
            object.variables.push_back(variable(index, 0, section));
        }
        device_.objects.push_back(std::move(object));
    }

    // An array written in one section: sub-index 0 holds the number of entries, each entry
    // has the object's type and access; names and values may follow in [XXXXName] and
    // [XXXXValue].
    void readCompact(EdsObject& object, const IniSection& section, int count) {
        const IniSection* names = file_.section(section.name + QLatin1String("Name"));
        const IniSection* values = file_.section(section.name + QLatin1String("Value"));
        EdsVariable entries = variable(object.index, 0, section);
        EdsVariable number = entries;
        number.name = QStringLiteral("NrOfObjects");
        number.dataType = 0x0005;
        number.access = Access::ReadOnly;
        number.pdoMapping = false;
        number.value = QString::number(count);
        number.valueLine = section.line;
        object.variables.push_back(number);
        for (int sub = 1; sub <= count; ++sub) {
            EdsVariable entry = entries;
            entry.subIndex = static_cast<quint8>(sub);
            const QString key = QString::number(sub);
            const IniValue* name = names ? names->value(key) : nullptr;
            entry.name = name ? name->text : object.name + u' ' + key;
            if (const IniValue* value = values ? values->value(key) : nullptr) {
                entry.value = value->text;
                entry.valueKey = key;
                entry.valueLine = value->line;
            }
            object.variables.push_back(std::move(entry));
        }
    }

    EdsVariable variable(quint16 index, quint8 subIndex, const IniSection& section) {
        EdsVariable result;
        result.index = index;
        result.subIndex = subIndex;
        result.name = requiredText(section, u"ParameterName");
        result.line = section.line;
        if (const std::optional<qint64> type = requiredNumber(section, u"DataType"))
            result.dataType = static_cast<quint16>(*type);
        if (const IniValue* access = section.value(u"AccessType")) {
            result.access = readAccess(access->text);
            if (!result.access)
                unreadable(*access, QStringLiteral("AccessType"));
        } else {
            missingKey(section, QStringLiteral("AccessType"));
        }
        result.pdoMapping = number(section, u"PDOMapping").value_or(0) != 0;
        for (const QString& key :
             {QStringLiteral("ParameterValue"), QStringLiteral("DefaultValue")}) {
            if (const IniValue* value = section.value(key)) {
                result.value = value->text;
                result.valueKey = key;
                result.valueLine = value->line;
                break;
            }
        }
        return result;
    }

    QString text(const IniSection& section, QStringView key) const {
        const IniValue* value = section.value(key);
        return value ? value->text : QString();
    }

    QString requiredText(const IniSection& section, QStringView key) {
        const IniValue* value = section.value(key);
        if (!value)
            missingKey(section, key.toString());
        return value ? value->text : QString();
    }

    // The number under `key`; a value that is not a number is reported.
    std::optional<qint64> number(const IniSection& section, QStringView key) {
        const IniValue* value = section.value(key);
        if (!value)
            return std::nullopt;
        const std::optional<EdsNumber> read = readEdsNumber(value->text);
        if (!read || read->dependsOnNode()) {
            unreadable(*value, key.toString());
            return std::nullopt;
        }
        return read->constant;
    }

    std::optional<qint64> requiredNumber(const IniSection& section, QStringView key) {
        if (!section.value(key))
            missingKey(section, key.toString());
        return number(section, key);
    }

    void missingKey(const IniSection& section, const QString& key) {
        problem(section.line, texts::kEdsKeyMissing1)
            .value(section.name)
            .text(texts::kEdsKeyMissing2)
            .value(key);
    }

    void unreadable(const IniValue& value, const QString& key) {
        problem(value.line, texts::kEdsValueUnreadable1)
            .value(key)
            .text(texts::kEdsValueUnreadable2)
            .value(value.text);
    }

    // A new problem of `line`; the caller adds what follows `text`.
    Message& problem(int line, int text) {
        problems_.push_back(lineProblem(line, text));
        return problems_.back().message;
    }

    const IniSections& file_;
    EdsDevice device_;
    std::vector<LineProblem> problems_;
    QMap<quint16, ObjectSections> sections_;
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

Result<EdsDevice> readEds(const QByteArray& bytes) {
    if (bytes.contains('\0'))
        return Message(texts::kEdsNotText);
    EdsDevice device = Reader(readIniSections(deviceFileText(bytes))).read();
    if (device.objects.empty())
        return Message(texts::kEdsNoObject);
    return device;
}

Result<EdsDevice> readEdsFile(const QString& path) {
    QByteArray bytes;
    if (const FileReadFailure failure = readWholeFile(path, kMaxDeviceFileSize, bytes);
        failure.failed())
        return unreadableFileMessage(path, fileReadReason(failure, kMaxDeviceFileSize));
    Result<EdsDevice> device = readEds(bytes);
    if (!device)
        return unreadableFileMessage(path, device.error());
    return device;
}

}  // namespace tessellor::eds
