#pragma once

#include <QByteArray>
#include <QLocale>
#include <QStringList>
#include <optional>

#include "text/text_table.h"

namespace tessellor::testing {

// Guards of state the whole test program shares. Each one keeps what was there when it was
// made and puts it back when it goes, also when a failed assertion ends the test early.

// An environment variable, set to `value` (unset when there is none).
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, std::optional<QByteArray> value) : name_(name) {
        if (qEnvironmentVariableIsSet(name))
            saved_ = qgetenv(name);
        set(value);
    }
    ~ScopedEnvironment() { set(saved_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    void set(const std::optional<QByteArray>& value) const {
        if (value)
            qputenv(name_, *value);
        else
            qunsetenv(name_);
    }

    const char* name_;
    std::optional<QByteArray> saved_;
};

// The default locale, set to `locale`.
class ScopedDefaultLocale {
  public:
    explicit ScopedDefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(saved_); }
    ScopedDefaultLocale(const ScopedDefaultLocale&) = delete;
    ScopedDefaultLocale& operator=(const ScopedDefaultLocale&) = delete;

  private:
    const QLocale saved_;  // the default when the guard was made
};

// The program's UI text table, overlaid with the language file lines `overlay`; the test may
// change it further (overlay, rebuild) while the guard lives.
class ScopedUiTexts {
  public:
    explicit ScopedUiTexts(const QStringList& overlay = {}) : saved_(uiTexts()) {
        if (!overlay.isEmpty())
            uiTexts().overlay(overlay);
    }
    ~ScopedUiTexts() { uiTexts() = saved_; }
    ScopedUiTexts(const ScopedUiTexts&) = delete;
    ScopedUiTexts& operator=(const ScopedUiTexts&) = delete;

  private:
    const TextTable saved_;
};

}  // namespace tessellor::testing
