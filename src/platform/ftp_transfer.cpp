/*
 * Runs one blocking FTP or FTPS transfer through libcurl. ftpDownload and ftpUpload both go
 * through transfer, which builds an easy handle with the shared HTTP limits and points libcurl's
 * write or read callback at a Transfer holding the caller's device. After curl_easy_perform
 * returns, the code is sorted into Done, NotConnected or Failed. The callbacks only flag a device
 * failure; transfer reads that flag afterwards so that the device's own error text can replace
 * libcurl's.
 */
#include "platform/ftp_transfer.h"

#include "platform/http_transfer.h"

#include <QIODevice>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace qoz::platform {

namespace {

void initialiseCurlOnce()
{
    static std::once_flag once;
    // call_once makes curl_global_init run once per process, even when transfers start on several
    // threads at the same time.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State the callbacks share with transfer; deviceFailed tells a failing device apart from a
// failing network.
struct Transfer {
    QIODevice* device = nullptr;
    bool deviceFailed = false;
};

size_t onReceived(char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    // A short write, say 100 of 4096 bytes, returns 0: any count other than length makes libcurl
    // stop the download with a write error.
    if (transfer.device->write(data, qint64(length)) != qint64(length)) {
        transfer.deviceFailed = true;
        return 0;
    }
    return length;
}

size_t onSending(char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    // A read of 0 bytes tells libcurl the upload has ended; only a negative read aborts it.
    const qint64 read = transfer.device->read(data, qint64(size * count));
    if (read < 0) {
        transfer.deviceFailed = true;
        return CURL_READFUNC_ABORT;
    }
    return size_t(read);
}

// Errors that come before a file could be asked for: the server was never
// reached, or it would not let the user in.
bool beforeConnection(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_LOGIN_DENIED:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return true;
    default:
        return false;
    }
}

// Only an upload uses size, as the announced file size; downloads pass 0.
FtpResult transfer(const FtpRequest& request, QIODevice& device, bool upload, qint64 size)
{
    initialiseCurlOnce();
    FtpResult result;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), &curl_easy_cleanup);
    if (!handle) {
        result.description = QStringLiteral("libcurl could not start a transfer");
        return result;
    }
    CURL* curl = handle.get();
    Transfer shared;
    shared.device = &device;

    // The credentials travel beside the address, never in it.
    QUrl address = request.url;
    // The request's user wins. The address's password is used only when the request gives neither
    // a user nor a password, so a request user with an empty password sends an empty password.
    const QByteArray user = (request.user.isEmpty() ? address.userName() : request.user).toUtf8();
    const QByteArray password =
        (request.user.isEmpty() && request.password.isEmpty() ? address.password() : request.password).toUtf8();
    address.setUserInfo(QString());
    const QByteArray url = address.toEncoded();
    const HttpLimits limits = httpLimits();
    // libcurl fills this only on failure; left empty, curl_easy_strerror gives the words instead.
    char error[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    if (!user.isEmpty()) curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    if (!user.isEmpty() || !password.isEmpty()) curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // The same patience as the web's: a server that never answers or
    // stalls is given up.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectMilliseconds));
    // Waiting on any single server reply is bounded by the same stall time as a stalled data flow.
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(limits.stallSeconds));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, long(limits.minimumBytesPerSecond));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(limits.stallSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(limits.totalSeconds));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    if (upload) {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &onSending);
        curl_easy_setopt(curl, CURLOPT_READDATA, &shared);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
    } else {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onReceived);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &shared);
    }

    const CURLcode code = curl_easy_perform(curl);
    // Set even on success, so a Done result also carries libcurl's text.
    result.description = QString::fromUtf8(error[0] ? error : curl_easy_strerror(code)).trimmed();
    if (code == CURLE_OK) {
        result.outcome = FtpResult::Done;
    } else if (beforeConnection(code)) {
        result.outcome = FtpResult::NotConnected;
    } else {
        result.outcome = FtpResult::Failed;
        // A failure flagged by a callback shows up as a generic write or read error in libcurl's
        // code, so the device's text is the more telling one.
        if (shared.deviceFailed) result.description = device.errorString();
    }
    return result;
}

}  // namespace

FtpResult ftpDownload(const FtpRequest& request, QIODevice& sink)
{
    return transfer(request, sink, false, 0);
}

FtpResult ftpUpload(const FtpRequest& request, QIODevice& source, qint64 size)
{
    return transfer(request, source, true, size);
}

}  // namespace qoz::platform
