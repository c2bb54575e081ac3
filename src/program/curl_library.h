#pragma once

#include <curl/curl.h>

#include <QString>

#include "program/program_texts.h"
#include "text/result.h"

namespace tessellor {

// The few calls of the HTTP library that a version check makes. The library, and the two dozen
// libraries it brings, are loaded the first time a check runs instead of at every start of the
// programs.
struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

inline constexpr char kCurlLibraryName[] = "curl";
inline constexpr int kCurlLibraryVersion = 4;

// The library of that name and major version, loaded and initialised once per process; or why
// it cannot be used.
Result<const CurlLibrary*> curlLibrary(const QString& name = QString::fromLatin1(kCurlLibraryName),
                                       int version = kCurlLibraryVersion);

// Why a transfer failed: for a refused connection, a time-out, an unknown host or a failed TLS
// connection, a text of the table that says so in the user's language, then `words`, the
// library's own; for any other failure the library's words alone.
Message transferFailure(CURLcode code, const QString& words);

}  // namespace tessellor
