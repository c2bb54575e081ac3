/*
 * Fetches the service's version answer through the dynamically loaded HTTP library. It creates one
 * easy handle and sets the query URL, the Accept header, the time-outs and a size-capped body
 * collector. It then runs the transfer and returns the body only for status 200. Failures become
 * messages: a missing library, a failed init, a body over kMaxBodySize, a transfer error with the
 * library's details, or any other status.
 */
#include <memory>

#include "program/curl_library.h"
#include "program/version_check.h"

namespace tessellor {
namespace {

constexpr char kAccept[] =
    "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
constexpr char kUserAgent[] = "Mozilla/3.0 (compatible; Indy Library)";
// Loopback addresses are never sent through a proxy.
constexpr char kNoProxy[] = "localhost,127.0.0.1,::1";

struct Body {
    QByteArray bytes;
    bool tooLong = false;
};

// Collects the answer; a body past the cap stops the transfer.
size_t collect(char* data, size_t size, size_t count, void* target) {
    auto& body = *static_cast<Body*>(target);
    const size_t length = size * count;
    // The check comes before appending, so the body never exceeds kMaxBodySize; returning 0 makes
    // the library abort the transfer with a write error.
    if (body.bytes.size() + static_cast<qsizetype>(length) > HttpVersionSource::kMaxBodySize) {
        body.tooLong = true;
        return 0;
    }
    body.bytes.append(data, static_cast<qsizetype>(length));
    return length;
}

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Headers = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// Why a transfer failed, with the library's words as detailed as it has them.
Message failedTransfer(const CurlLibrary& curl, CURLcode code, const char* details) {
    // Prefers the error buffer's text, and falls back to the generic text for the code when the
    // buffer is still empty.
    return transferFailure(code, QString::fromUtf8(*details ? details : curl.easy_strerror(code)));
}

}  // namespace

Result<QString> HttpVersionSource::fetch() {
    const Result<const CurlLibrary*> library = curlLibrary();
    if (!library)
        return library.error();
    const CurlLibrary& curl = **library;
    const Easy easy(curl.easy_init(), curl.easy_cleanup);
    if (!easy)
        return failedTransfer(curl, CURLE_FAILED_INIT, "");
    const Headers headers(curl.slist_append(nullptr, kAccept), curl.slist_free_all);
    const QByteArray url = versionQueryUrl().toEncoded();
    Body body;
    // Zero-filled so that a buffer the library never wrote reads as empty.
    char details[CURL_ERROR_SIZE] = {};
    CURL* handle = easy.get();
    curl.easy_setopt(handle, CURLOPT_ERRORBUFFER, details);
    curl.easy_setopt(handle, CURLOPT_URL, url.constData());
    curl.easy_setopt(handle, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    curl.easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl.easy_setopt(handle, CURLOPT_USERAGENT, kUserAgent);
    curl.easy_setopt(handle, CURLOPT_NOPROXY, kNoProxy);
    curl.easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, timeOuts_.connectMs);
    curl.easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeOuts_.totalMs);
    // No signals are used for time-outs, as is needed when transfers run on a worker thread.
    curl.easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(handle, CURLOPT_WRITEFUNCTION, &collect);
    curl.easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    const CURLcode code = curl.easy_perform(handle);
    // Checked before the code, because an over-long body also ends the transfer with an error code
    // that would otherwise hide the real reason.
    if (body.tooLong)
        return Message(texts::kAnswerTooLong).value(kMaxBodySize);
    if (code != CURLE_OK)
        return failedTransfer(curl, code, details);
    long status = 0;
    curl.easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200)
        return Message(texts::kServiceStatus).value(status);
    return QString::fromUtf8(body.bytes);
}

}  // namespace tessellor
