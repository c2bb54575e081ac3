#pragma once

#include <QByteArray>
#include <QString>

namespace tessellor {

// The text of a description file, built line by line; every line ends with CR LF.
class TextLines {
  public:
    void add(const QString& line) {
        text_ += line;
        text_ += QLatin1String("\r\n");
    }
    void add(int indent, const QString& line) { add(QString(indent, u' ') + line); }
    void addEmpty() { add(QString()); }

    QByteArray toUtf8() const { return text_.toUtf8(); }

  private:
    QString text_;
};

// `value` in upper-case hexadecimal with at least `digits` digits.
inline QString upperHex(quint64 value, int digits) {
    return QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

}  // namespace tessellor
