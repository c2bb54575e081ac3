#pragma once

#include <optional>
#include <utility>
#include <variant>

#include "text/message.h"

namespace tessellor {

// What a reader, builder, writer or store hands back: the value it made, or the message that
// says why it could not. The message stays a list of text indices and values until it is shown.
// This is how all work above the platform calls reports failure. A message may be the whole
// sentence shown to the user or only the reason, which the caller sets into its own sentence
// ("Cannot write the file ... : " + reason); each function says which.
template <typename T>
class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Message error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& operator*() { return std::get<0>(state_); }
    const T& operator*() const { return std::get<0>(state_); }
    T* operator->() { return &std::get<0>(state_); }
    const T* operator->() const { return &std::get<0>(state_); }

    // The message of a failed result.
    const Message& error() const { return std::get<1>(state_); }

  private:
    std::variant<T, Message> state_;
};

// The result of work that makes nothing but may fail: success holds no message, and a failure
// holds one even when it is empty, so that a reason left empty by mistake still fails.
template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Message error) : error_(std::move(error)) {}

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }
    // The message of a failure; an empty one for success.
    const Message& error() const {
        static const Message kNone;
        return error_ ? *error_ : kNone;
    }

  private:
    std::optional<Message> error_;
};

using Status = Result<void>;

}  // namespace tessellor
