#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QIODevice;

// Transfers over http and https, blocking the caller until they end. Nothing
// else is fetched: other schemes are refused, also when a server redirects
// to them, and a server's certificate must be trusted and name the host.
namespace qoz::platform {

// What an address a program wrote turns out to be.
struct WebAddress {
    enum Kind {
        Web,      // http or https: `url` is set
        Ftp,      // ftp or ftps: for whatever handles FTP
        Refused,  // any other scheme (file:, mailto:, a drive letter …)
        Invalid,  // a web address without a host, or not a URL at all
    };
    Kind kind = Invalid;
    QUrl url;
};

// An address without a scheme ("example.com/page", "localhost:8080/x") is
// taken for http, as a browser's address bar does.
WebAddress parseWebAddress(const QString& address);

// How long a transfer may wait. The defaults suit people; tests shorten them
// so that a server that never answers is given up within a second or two.
struct HttpLimits {
    int connectMilliseconds = 15000;
    // Nothing received or sent for this long ends the transfer (it is
    // noticed within about a second more).
    int stallSeconds = 30;
    // A server that keeps the transfer alive with a trickle is given up
    // too: fewer than this many bytes a second, on average over
    // `stallSeconds`, end it …
    int minimumBytesPerSecond = 100;
    // … and no transfer, however steady, lasts longer than this.
    int totalSeconds = 3600;
    int maxRedirects = 5;
    // A file of certificates trusted instead of the system's ("": the
    // system's). Only tests set it, for a local server of their own.
    QString trustedCertificates;
};
HttpLimits httpLimits();
void setHttpLimits(const HttpLimits& limits);

struct HttpRequest {
    QUrl url;
    // Sent as a form (application/x-www-form-urlencoded) with POST when
    // `post` is set; otherwise the request is a GET.
    bool post = false;
    QByteArray form;
};

struct HttpResult {
    enum Outcome {
        Done,
        NotOpened,   // no reply: no connection, an untrusted server, a time-out, a refused redirect
        HttpError,   // the server answered with a status of 400 or more
        ReadFailed,  // the reply began but did not arrive whole (or ended inside its headers)
        SinkFailed,  // the sink took fewer bytes than it was given
        Stopped,     // the progress callback asked to stop
    };
    Outcome outcome = NotOpened;
    // What went wrong, in libcurl's words (or the sink's), for the user.
    QString description;
    int status = 0;
    // The reply's Content-Type header ("" when there was none).
    QString contentType;
    qint64 received = 0;
};

// Told often while a transfer runs (at least about once a second, also when
// nothing arrives): bytes received so far and the length the server
// announced (0 when unknown). Returning false ends the transfer. An
// exception it throws ends the transfer and is thrown again from
// httpTransfer once the transfer is cleaned up.
using HttpProgress = std::function<bool(qint64 received, qint64 total)>;

// Fetches the request's reply into `sink` (opened for writing). The reply of
// a status of 400 or more is not written.
HttpResult httpTransfer(const HttpRequest& request, QIODevice& sink, const HttpProgress& progress);

}  // namespace qoz::platform
