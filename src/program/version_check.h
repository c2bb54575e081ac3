#pragma once

#include <QString>
#include <QUrl>
#include <memory>

#include "program/program_texts.h"
#include "text/result.h"

namespace tessellor {

// Where the maker's service is reached: https and the maker's host, or the base address in the
// environment variable TESSELLOR_SERVICE_URL (tests, sites with a mirror of their own).
QUrl serviceBaseUrl();
// The version query for this build's software code.
QUrl versionQueryUrl();
// The download page of this build's hardware.
QUrl downloadPageUrl();

// Asks the maker's service for the newest version. Implementations answer with the body of the
// answer, or with why there is none: no connection, no answer in time, an error status.
class VersionSource {
  public:
    virtual ~VersionSource() = default;
    virtual Result<QString> fetch() = 0;
};

// How long the version query waits for the connection, and for the whole answer.
struct HttpTimeOuts {
    long connectMs = 3000;
    long totalMs = 5000;
};

// The HTTP/1.0 GET of the version query, with bounded waits and a bounded answer.
class HttpVersionSource : public VersionSource {
  public:
    // A longer answer is no version answer.
    static constexpr qsizetype kMaxBodySize = 4096;

    explicit HttpVersionSource(HttpTimeOuts timeOuts = {}) : timeOuts_(timeOuts) {}
    Result<QString> fetch() override;

  private:
    HttpTimeOuts timeOuts_;
};

// A version text ("VER. 1.006" or "1.006") to its number (1006), or -1.
int Conv_Version(const QString& version);

// True when the service's answer names a newer version than this build's, false when it names
// none or no newer one; an answer that holds no version is refused.
Result<bool> isNewerVersion(const QString& answer);

// Asks `source` and compares: true when a newer version is offered. Why the service could not
// be asked, or its answer not read, is kept as the reason, without the leading words.
Result<bool> Check_Version(VersionSource& source);

std::shared_ptr<VersionSource> makeHttpVersionSource();

}  // namespace tessellor
