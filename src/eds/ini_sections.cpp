#include "eds/ini_sections.h"

#include <QStringDecoder>

#include "eds/eds_texts.h"
#include "text/text_indices.h"

namespace tessellor::eds {
namespace {

bool isComment(QStringView line) {
    return line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#');
}

}  // namespace

const IniValue* IniSection::value(QStringView key) const {
    const auto found = values.constFind(key.toString().toLower());
    return found == values.cend() ? nullptr : &found.value();
}

const IniSection* IniSections::section(QStringView name) const {
    const auto found = byName_.constFind(name.toString().toLower());
    return found == byName_.cend() ? nullptr : &sections[found.value()];
}

QString deviceFileText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows1252("windows-1252");
    if (windows1252.isValid())
        return windows1252(bytes);
    return QString::fromLatin1(bytes);
}

LineProblem lineProblem(int line, int text) {
    return {line, Message(texts::kXmlLine).value(line).text(text)};
}

IniSections readIniSections(const QString& text) {
    IniSections file;
    IniSection* current = nullptr;  // the last section added
    bool skipping = false;          // inside a section named a second time
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    for (qsizetype at = 0; at < lines.size(); ++at) {
        const int lineNumber = static_cast<int>(at) + 1;
        const QStringView line = lines[at].trimmed();
        if (isComment(line))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']') && line.size() > 2) {
            const QString name = line.mid(1, line.size() - 2).trimmed().toString();
            const QString key = name.toLower();
            skipping = file.byName_.contains(key);
            if (skipping) {
                LineProblem problem = lineProblem(lineNumber, texts::kIniSectionAgain1);
                problem.message.value(name).text(texts::kIniSectionAgain2);
                file.problems.push_back(std::move(problem));
                continue;
            }
            file.byName_.insert(key, file.sections.size());
            file.sections.push_back({name, lineNumber, {}});
            current = &file.sections.back();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0) {
            file.problems.push_back(lineProblem(lineNumber, texts::kIniBrokenLine));
            continue;
        }
        if (!current) {
            file.problems.push_back(lineProblem(lineNumber, texts::kIniKeyOutsideSection));
            continue;
        }
        if (skipping)
            continue;
        const QString key = line.left(equals).trimmed().toString();
        IniValue value{line.mid(equals + 1).trimmed().toString(), lineNumber};
        if (current->values.contains(key.toLower())) {
            LineProblem problem = lineProblem(lineNumber, texts::kIniKeyAgain1);
            problem.message.value(key).text(texts::kIniKeyAgain2);
            file.problems.push_back(std::move(problem));
            continue;
        }
        current->values.insert(key.toLower(), std::move(value));
    }
    return file;
}

}  // namespace tessellor::eds
