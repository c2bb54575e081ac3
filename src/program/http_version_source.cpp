#include <curl/curl.h>

#include <memory>
#include <mutex>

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
    if (body.bytes.size() + static_cast<qsizetype>(length) > HttpVersionSource::kMaxBodySize) {
        body.tooLong = true;
        return 0;
    }
    body.bytes.append(data, static_cast<qsizetype>(length));
    return length;
}

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Headers = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// The library's words for a failed transfer, as detailed as it has them.
Message transferFailure(CURLcode code, const char* details) {
    return Message().value(QString::fromUtf8(*details ? details : curl_easy_strerror(code)));
}

}  // namespace

Result<QString> HttpVersionSource::fetch() {
    initialiseCurlOnce();
    const Easy easy(curl_easy_init(), &curl_easy_cleanup);
    if (!easy)
        return transferFailure(CURLE_FAILED_INIT, "");
    const Headers headers(curl_slist_append(nullptr, kAccept), &curl_slist_free_all);
    const QByteArray url = versionQueryUrl().toEncoded();
    Body body;
    char details[CURL_ERROR_SIZE] = {};
    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, details);
    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(handle, CURLOPT_NOPROXY, kNoProxy);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, kTotalTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    const CURLcode code = curl_easy_perform(handle);
    if (body.tooLong)
        return Message(texts::kAnswerTooLong).value(kMaxBodySize);
    if (code != CURLE_OK)
        return transferFailure(code, details);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200)
        return Message(texts::kServiceStatus).value(status);
    return QString::fromUtf8(body.bytes);
}

}  // namespace tessellor
