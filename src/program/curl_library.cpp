/*
 * Loads the HTTP library at run time, resolves the calls a version check needs, and initialises
 * the library. It caches the outcome, success or failure, per name and major version, so later
 * checks reuse it under a mutex. transferFailure turns a library error code into a message in the
 * user's language.
 */
#include "program/curl_library.h"

#include <QLibrary>
#include <QMutex>
#include <map>
#include <type_traits>
#include <utility>

#include "program/version_check.h"

namespace tessellor {
namespace {

// A QLibrary leaves its library loaded when it goes; nothing unloads it.
Result<CurlLibrary> load(const QString& name, int version) {
    QLibrary library(name, version);
    if (!library.load())
        return Message(texts::kHttpLibraryMissing).value(library.errorString());
    CurlLibrary calls{};
    const char* missing = nullptr;
    // Stops at the first symbol that fails to resolve and skips the later ones, so the message
    // names only that symbol.
    const auto resolve = [&](const char* symbol, auto& target) {
        using Function = std::remove_reference_t<decltype(target)>;
        if (!missing && !(target = reinterpret_cast<Function>(library.resolve(symbol))))
            missing = symbol;
    };
    resolve("curl_global_init", calls.global_init);
    resolve("curl_easy_init", calls.easy_init);
    resolve("curl_easy_setopt", calls.easy_setopt);
    resolve("curl_easy_perform", calls.easy_perform);
    resolve("curl_easy_getinfo", calls.easy_getinfo);
    resolve("curl_easy_strerror", calls.easy_strerror);
    resolve("curl_easy_cleanup", calls.easy_cleanup);
    resolve("curl_slist_append", calls.slist_append);
    resolve("curl_slist_free_all", calls.slist_free_all);
    if (missing)
        return Message(texts::kHttpLibraryMissing)
            .value(library.fileName())
            .text(texts::kHttpLibraryLacksCall)
            .value(QString::fromLatin1(missing));
    // Global initialisation runs only once every call has resolved, and only once per library
    // because the result is cached.
    calls.global_init(CURL_GLOBAL_DEFAULT);
    return calls;
}

}  // namespace

Result<const CurlLibrary*> curlLibrary(const QString& name, int version) {
    // Each library is tried once per process.
    static QMutex mutex;
    static std::map<std::pair<QString, int>, Result<CurlLibrary>> loaded;
    const QMutexLocker lock(&mutex);
    auto found = loaded.find({name, version});
    if (found == loaded.end())
        found = loaded.emplace(std::pair{name, version}, load(name, version)).first;
    if (!found->second)
        return found->second.error();
    // The pointer stays valid because std::map nodes do not move and no entry is ever erased.
    return &*found->second;
}

Message transferFailure(CURLcode code, const QString& words) {
    int reason = 0;
    switch (code) {
        case CURLE_COULDNT_CONNECT:
            reason = texts::kConnectionRefused;
            break;
        case CURLE_OPERATION_TIMEDOUT:
            reason = texts::kServiceTimedOut;
            break;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            reason = texts::kHostNotFound;
            break;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            reason = texts::kSecureConnectionFailed;
            break;
        default:
            // Other codes carry only the library's words, with no translated reason in front.
            return Message().value(words);
    }
    return Message(reason).value(words);
}

}  // namespace tessellor
