#pragma once

#include <QString>
#include <QUrl>

class QIODevice;

// Transfers of one file to or from an FTP server, blocking the caller until
// they end. Only ftp and ftps are spoken; the password goes to libcurl and
// nowhere else (never into the address, so no message shows it).
namespace qoz::platform {

struct FtpRequest {
    // ftp://host:port/path or ftps://…; the user and password in it, if
    // any, are replaced by the two below when those are given.
    QUrl url;
    QString user;
    QString password;
};

struct FtpResult {
    enum Outcome {
        Done,
        NotConnected,  // no server answered, or it refused the login
        Failed,        // connected, but the file did not go across whole
    };
    Outcome outcome = NotConnected;
    // What went wrong, in libcurl's words (or the sink's), for the user.
    QString description;
};

// Fetches the file into `sink` (opened for writing).
FtpResult ftpDownload(const FtpRequest& request, QIODevice& sink);

// Sends `size` bytes of `source` (opened for reading) as the file the
// request names, replacing one the server has.
FtpResult ftpUpload(const FtpRequest& request, QIODevice& source, qint64 size);

}  // namespace qoz::platform
