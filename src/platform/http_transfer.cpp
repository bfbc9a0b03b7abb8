#include "platform/http_transfer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIODevice>
#include <QRegularExpression>

#include <curl/curl.h>

#include <exception>
#include <memory>
#include <mutex>

namespace qoz::platform {

namespace {

HttpLimits& currentLimits()
{
    static HttpLimits limits;
    return limits;
}

void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isSuccess(long status)
{
    return status >= 200 && status < 300;
}

// What the callbacks share with httpTransfer while libcurl runs.
struct Transfer {
    CURL* handle = nullptr;
    QIODevice* sink = nullptr;
    const HttpProgress* progress = nullptr;
    // An exception may not pass through libcurl's C frames: it waits here.
    std::exception_ptr thrown;
    bool sinkFailed = false;
    bool statusFailed = false;
    // The headers of a reply with a 2xx status have ended: what fails from
    // now on fails while reading the body.
    bool replyStarted = false;
    qint64 received = 0;
    // Bytes moving either way keep a transfer alive; none for this long
    // ends it.
    qint64 stallMilliseconds = 0;
    QElapsedTimer sinceActivity;
    curl_off_t lastDownloaded = 0;
    curl_off_t lastUploaded = 0;
    bool stalled = false;
};

long responseStatus(CURL* handle)
{
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

size_t onHeader(char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    // A blank line ends the headers of one reply; a redirect or a 100
    // Continue has a reply of its own before the final one.
    const bool blank = (length == 2 && data[0] == '\r' && data[1] == '\n') || (length == 1 && data[0] == '\n');
    if (blank && isSuccess(responseStatus(transfer.handle))) transfer.replyStarted = true;
    return length;
}

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    const long status = responseStatus(transfer.handle);
    if (status >= 400) {
        // The error page is nobody's download: stop reading it.
        transfer.statusFailed = true;
        return 0;
    }
    // The body of a reply that is not the final one (a redirect's) is dropped.
    if (!isSuccess(status)) return length;
    if (transfer.sink->write(data, qint64(length)) != qint64(length)) {
        transfer.sinkFailed = true;
        return 0;
    }
    transfer.received += qint64(length);
    return length;
}

int onProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
{
    auto& transfer = *static_cast<Transfer*>(user);
    // libcurl's own low-speed limit averages over several seconds, so a
    // burst before a stall would hide the stall for that long.
    if (downloaded != transfer.lastDownloaded || uploaded != transfer.lastUploaded) {
        transfer.lastDownloaded = downloaded;
        transfer.lastUploaded = uploaded;
        transfer.sinceActivity.restart();
    } else if (transfer.sinceActivity.elapsed() >= transfer.stallMilliseconds) {
        transfer.stalled = true;
        return 1;
    }
    if (!*transfer.progress) return 0;
    // Before the final reply the counts belong to redirects.
    const qint64 total = transfer.replyStarted ? qint64(downloadTotal) : 0;
    const qint64 done = transfer.replyStarted ? qint64(downloaded) : 0;
    try {
        return (*transfer.progress)(done, total) ? 0 : 1;
    } catch (...) {
        transfer.thrown = std::current_exception();
        return 1;
    }
}

QByteArray userAgent()
{
    const QString name = QCoreApplication::applicationName();
    return (name.isEmpty() ? QStringLiteral("Qozlet") : name).toUtf8();
}

}  // namespace

WebAddress parseWebAddress(const QString& address)
{
    const QString text = address.trimmed();
    static const QRegularExpression schemePattern(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]*):(.*)$"),
                                                  QRegularExpression::DotMatchesEverythingOption);
    // "localhost:8080/x" reads like a scheme, but what follows is a port.
    static const QRegularExpression portPattern(QStringLiteral("^[0-9]+([/?#].*)?$"),
                                                QRegularExpression::DotMatchesEverythingOption);
    QString full = QStringLiteral("http://") + text;
    const QRegularExpressionMatch match = schemePattern.match(text);
    if (match.hasMatch() && !portPattern.match(match.captured(2)).hasMatch()) {
        const QString scheme = match.captured(1).toLower();
        if (scheme == u"ftp" || scheme == u"ftps") return {WebAddress::Ftp, QUrl(text)};
        if (scheme != u"http" && scheme != u"https") return {WebAddress::Refused, {}};
        full = text;
    }
    const QUrl url(full);
    if (!url.isValid() || url.host().isEmpty()) return {WebAddress::Invalid, {}};
    return {WebAddress::Web, url};
}

HttpLimits httpLimits()
{
    return currentLimits();
}

void setHttpLimits(const HttpLimits& limits)
{
    currentLimits() = limits;
}

HttpResult httpTransfer(const HttpRequest& request, QIODevice& sink, const HttpProgress& progress)
{
    initialiseCurlOnce();
    HttpResult result;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), &curl_easy_cleanup);
    if (!handle) {
        result.description = QStringLiteral("libcurl could not start a transfer");
        return result;
    }
    CURL* curl = handle.get();
    Transfer transfer;
    transfer.handle = curl;
    transfer.sink = &sink;
    transfer.progress = &progress;

    const HttpLimits limits = currentLimits();
    transfer.stallMilliseconds = qint64(limits.stallSeconds) * 1000;
    transfer.sinceActivity.start();
    const QByteArray url = request.url.toEncoded();
    const QByteArray agent = userAgent();
    const QByteArray trusted = limits.trustedCertificates.toLocal8Bit();
    char error[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Only the web, also where a redirect leads: file:// or another scheme
    // would let a server make the program read what it never meant to.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, long(limits.maxRedirects));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!trusted.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, trusted.constData());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectMilliseconds));
    // A server that sends a byte now and then is never still for long; it
    // is given up by its rate, and any transfer by its length of time.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, long(limits.minimumBytesPerSecond));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(limits.stallSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(limits.totalSeconds));
    // Time-outs by signals would disturb the application's own handlers.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    if (request.post) {
        // libcurl sends these bytes as application/x-www-form-urlencoded.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.form.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.form.constData());
    }

    const CURLcode code = curl_easy_perform(curl);
    if (transfer.thrown) std::rethrow_exception(transfer.thrown);

    result.status = int(responseStatus(curl));
    result.received = transfer.received;
    const char* contentType = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
        result.contentType = QString::fromLatin1(contentType);
    result.description = QString::fromUtf8(error[0] ? error : curl_easy_strerror(code)).trimmed();

    if (code == CURLE_OK && isSuccess(result.status) && !transfer.replyStarted) {
        // The connection closed before the blank line that ends the headers:
        // whatever the reply was to hold never came.
        result.outcome = HttpResult::ReadFailed;
        result.description = QStringLiteral("The reply ended inside its headers");
    } else if (code == CURLE_OK) {
        result.outcome = isSuccess(result.status) ? HttpResult::Done : HttpResult::HttpError;
    } else if (transfer.statusFailed) {
        result.outcome = HttpResult::HttpError;
    } else if (transfer.sinkFailed) {
        result.outcome = HttpResult::SinkFailed;
        result.description = sink.errorString();
    } else if (code == CURLE_ABORTED_BY_CALLBACK && !transfer.stalled) {
        result.outcome = HttpResult::Stopped;
    } else {
        result.outcome = transfer.replyStarted ? HttpResult::ReadFailed : HttpResult::NotOpened;
        if (transfer.stalled)
            result.description =
                QStringLiteral("Operation too slow: nothing was received for %1 seconds").arg(limits.stallSeconds);
        // libcurl keeps at most 100 KB of a reply's headers and says no more
        // than "Out of memory" when a server sends more.
        if (code == CURLE_OUT_OF_MEMORY && !transfer.replyStarted)
            result.description = QStringLiteral("The reply's headers are too long (libcurl takes 100 KB at most)");
    }
    if (result.outcome == HttpResult::HttpError) result.description = QStringLiteral("HTTP %1").arg(result.status);
    return result;
}

}  // namespace qoz::platform
