#include "descriptions/dcf_writer.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringEncoder>
#include <map>

namespace tessellor {
namespace {

// Ctrl-Z characters after the last line, which old editors write there, are no line: they stay
// at the end.
constexpr char kEndOfFile = 0x1A;
constexpr QByteArrayView kUtf8Mark("\xEF\xBB\xBF");
constexpr QByteArrayView kCommissioning("DeviceComissioning");
constexpr QByteArrayView kNodeId("NodeID");
constexpr QByteArrayView kNodeName("NodeName");
constexpr QByteArrayView kBitRate("Baudrate");
constexpr QByteArrayView kParameterValue("ParameterValue");
constexpr QByteArrayView kDefaultValue("DefaultValue");

bool sameKey(QByteArrayView one, QByteArrayView other) {
    return one.compare(other, Qt::CaseInsensitive) == 0;
}

// `text` in the encoding of `file`, as the device file reader decodes it: UTF-8 when the file
// is, else Windows-1252. A line break or other control character would end or break the line:
// it becomes a blank.
QByteArray encodedLike(const QByteArray& file, QString text) {
    for (QChar& character : text) {
        if (character.category() == QChar::Other_Control)
            character = u' ';
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(file);  // the decoder decodes when its result is taken
    if (!utf8.hasError())
        return text.toUtf8();
    QStringEncoder windows1252("windows-1252");
    return windows1252.isValid() ? QByteArray(windows1252(text)) : text.toLatin1();
}

// The lines of a device file, split as the device file reader splits them (LF, CR LF or CR
// alone), and the changes made to them; bytes() gives the file with the changes.
class FileLines {
  public:
    explicit FileLines(const QByteArray& bytes) {
        qsizetype end = bytes.size();
        while (end > 0 && bytes[end - 1] == kEndOfFile)
            --end;
        tail_ = bytes.sliced(end);
        qsizetype start = bytes.startsWith(kUtf8Mark) ? kUtf8Mark.size() : 0;
        mark_ = bytes.first(start);
        for (qsizetype at = start; at < end; ++at) {
            if (bytes[at] != '\n' && bytes[at] != '\r')
                continue;
            const bool crLf = bytes[at] == '\r' && at + 1 < end && bytes[at + 1] == '\n';
            Line& line = lines_.emplace_back();
            line.text = bytes.sliced(start, at - start);
            line.ending = bytes.sliced(at, crLf ? 2 : 1);
            at += crLf ? 1 : 0;
            start = at + 1;
        }
        if (start < end)
            lines_.emplace_back().text = bytes.sliced(start, end - start);
        for (const Line& line : lines_) {
            if (!line.ending.isEmpty()) {
                newLine_ = line.ending;
                break;
            }
        }
    }

    qsizetype size() const { return std::ssize(lines_); }

    // The name of the section line `line` begins, as the reader takes it; nothing for another
    // kind of line.
    std::optional<QByteArrayView> sectionName(qsizetype line) const {
        const QByteArrayView text = QByteArrayView(at(line).text).trimmed();
        if (text.size() <= 2 || !text.startsWith('[') || !text.endsWith(']'))
            return std::nullopt;
        return text.sliced(1, text.size() - 2).trimmed();
    }

    // The key of a "key=value" line, as written; nothing for another kind of line.
    std::optional<QByteArrayView> key(qsizetype line) const {
        const QByteArrayView text = QByteArrayView(at(line).text).trimmed();
        if (text.startsWith(';') || text.startsWith('#') || sectionName(line))
            return std::nullopt;
        const qsizetype equals = text.indexOf('=');
        if (equals <= 0)
            return std::nullopt;
        return text.first(equals).trimmed();
    }

    // The first line after the section that begins on `section`, or size().
    qsizetype sectionEnd(qsizetype section) const {
        qsizetype line = section + 1;
        while (line < size() && !sectionName(line))
            ++line;
        return line;
    }

    // Gives `key` of the section beginning on `section` the value `value`: the first line of the
    // key is rewritten and any later one removed, as the reader would ignore it. A section
    // without the key gets a line after the first line of `after`, else after its last key.
    void setValue(qsizetype section, QByteArrayView key, const QByteArray& value,
                  QByteArrayView after = {}) {
        const qsizetype end = sectionEnd(section);
        bool set = false;
        qsizetype lastKey = section;
        qsizetype anchor = -1;
        for (qsizetype line = section + 1; line < end; ++line) {
            const std::optional<QByteArrayView> written = this->key(line);
            if (!written)
                continue;
            lastKey = line;
            if (anchor < 0 && !after.isEmpty() && sameKey(*written, after))
                anchor = line;
            if (!sameKey(*written, key))
                continue;
            if (set) {
                at(line).removed = true;
                continue;
            }
            const QByteArray& text = at(line).text;
            const qsizetype indent = written->data() - text.constData();
            at(line).replacement = text.first(indent) + written->toByteArray() + '=' + value;
            set = true;
        }
        if (!set)
            at(anchor >= 0 ? anchor : lastKey).after.push_back(key.toByteArray() + '=' + value);
    }

    // Removes every line of `key` from the section beginning on `section`.
    void removeKey(qsizetype section, QByteArrayView key) {
        const qsizetype end = sectionEnd(section);
        for (qsizetype line = section + 1; line < end; ++line) {
            if (const std::optional<QByteArrayView> written = this->key(line);
                written && sameKey(*written, key))
                at(line).removed = true;
        }
    }

    // Adds `lines` after the last line, parted from it by an empty line.
    void appendSection(const std::vector<QByteArray>& lines) {
        appended_.clear();
        if (!lines_.empty() && !QByteArrayView(lines_.back().text).trimmed().isEmpty())
            appended_.push_back({});
        appended_.insert(appended_.end(), lines.begin(), lines.end());
    }

    QByteArray bytes() const {
        QByteArray bytes = mark_;
        bool lineOpen = false;  // the last line written has no line ending yet
        const auto add = [&](const QByteArray& text, const QByteArray& ending) {
            if (lineOpen)
                bytes += newLine_;
            bytes += text;
            bytes += ending;
            lineOpen = ending.isEmpty();
        };
        for (const Line& line : lines_) {
            if (!line.removed)
                add(line.replacement.value_or(line.text), line.ending);
            for (const QByteArray& text : line.after)
                add(text, newLine_);
        }
        for (const QByteArray& text : appended_)
            add(text, newLine_);
        return bytes + tail_;
    }

  private:
    struct Line {
        QByteArray text;    // without its line ending
        QByteArray ending;  // empty for a last line that has none
        std::optional<QByteArray> replacement;
        bool removed = false;
        std::vector<QByteArray> after;  // new lines that follow it
    };

    Line& at(qsizetype line) { return lines_[static_cast<size_t>(line)]; }
    const Line& at(qsizetype line) const { return lines_[static_cast<size_t>(line)]; }

    QByteArray mark_;  // a UTF-8 byte order mark before the first line
    std::vector<Line> lines_;
    std::vector<QByteArray> appended_;
    QByteArray tail_;
    QByteArray newLine_ = "\r\n";  // the file's first line ending
};

}  // namespace

QByteArray configuredDeviceFile(const QByteArray& deviceFile,
                                const DeviceConfiguration& configuration) {
    FileLines file(deviceFile);
    std::map<int, QString> values;  // by section line, the last one given holding
    for (const DeviceConfiguration::Value& value : configuration.values)
        values[value.sectionLine] = value.value;
    for (const auto& [sectionLine, value] : values) {
        const qsizetype section = sectionLine - 1;
        if (section < 0 || section >= file.size() || !file.sectionName(section))
            continue;
        file.setValue(section, kParameterValue, value.toUtf8(), kDefaultValue);
    }

    const QByteArray nodeId = QByteArray::number(configuration.nodeId);
    const QByteArray nodeName = encodedLike(deviceFile, configuration.nodeName);
    const std::optional<QByteArray> bitRate =
        configuration.bitRate ? std::optional(QByteArray::number(*configuration.bitRate))
                              : std::nullopt;
    for (qsizetype line = 0; line < file.size(); ++line) {
        const std::optional<QByteArrayView> name = file.sectionName(line);
        if (!name || !sameKey(*name, kCommissioning))
            continue;
        file.setValue(line, kNodeId, nodeId);
        file.setValue(line, kNodeName, nodeName);
        if (bitRate)
            file.setValue(line, kBitRate, *bitRate);
        else
            file.removeKey(line, kBitRate);
        return file.bytes();
    }
    std::vector<QByteArray> section{'[' + kCommissioning.toByteArray() + ']',
                                    kNodeId.toByteArray() + '=' + nodeId,
                                    kNodeName.toByteArray() + '=' + nodeName};
    if (bitRate)
        section.push_back(kBitRate.toByteArray() + '=' + *bitRate);
    file.appendSection(section);
    return file.bytes();
}

}  // namespace tessellor
