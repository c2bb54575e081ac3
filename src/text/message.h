#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "text/text_table.h"

namespace tessellor {

// A message as the core hands it to the user interface: UI text indices and values (a row
// number, a bound, a file name) in the order they are shown, joined without separators.
// It is turned into words only when shown, so it follows the language in force then.
class Message {
  public:
    Message() = default;
    explicit Message(int textIndex) { text(textIndex); }

    Message& text(int index) {
        parts_.emplace_back(index);
        return *this;
    }
    Message& value(const QString& value) {
        parts_.emplace_back(value);
        return *this;
    }
    Message& value(qint64 number) { return value(QString::number(number)); }
    Message& append(const Message& other) {
        parts_.insert(parts_.end(), other.parts_.begin(), other.parts_.end());
        return *this;
    }

    bool isEmpty() const { return parts_.empty(); }
    // The first text index, or -1: what tests and callers check for.
    int firstText() const;
    QString render(const TextTable& table = uiTexts()) const;

    using Part = std::variant<int, QString>;
    const std::vector<Part>& parts() const { return parts_; }
    bool operator==(const Message&) const = default;

  private:
    std::vector<Part> parts_;
};

}  // namespace tessellor
