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

}  // namespace tessellor
