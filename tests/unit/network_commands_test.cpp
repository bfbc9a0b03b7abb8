// ダウンロード, アップロード and ＨＴＴＰでダウンロード against servers of the
// test's own on 127.0.0.1: a plain one inside this process that answers
// each path as the test scripts it, and an https one (python3 with a
// certificate made by openssl) for the certificate checks.

#include "private_user_folders.h"
#include "test_platform.h"

#include "interpreter/protection.h"
#include "platform/http_transfer.h"
#include "text/codepage932.h"
#include "text/text_codecs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <thread>

namespace qoz::testing {
namespace {

using namespace Qt::StringLiterals;

// What the server sends for a path: pieces, each followed by a pause, then
// the connection closes. A pause ends early when the server is stopped.
struct Reply {
    // One send of `bytes`; the server then waits pauseMilliseconds before the next piece or the
    // close. A zero pause goes straight on.
    struct Piece {
        QByteArray bytes;
        int pauseMilliseconds = 0;
    };
    // Sent in list order. After the last piece the server shuts down its writing side, so an empty
    // list sends nothing and closes.
    QList<Piece> pieces;
};

// Builds a single-piece reply with no pause. Each header in `headers` must end in CRLF.
// Content-Length always matches the body. For example, reply("404 Not Found", {}, "no such page")
// sends "HTTP/1.1 404 Not Found\r\nContent-Length: 12\r\nConnection: close\r\n\r\nno such page".
Reply reply(const QByteArray& status, const QByteArray& headers, const QByteArray& body)
{
    return {{{"HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + QByteArray::number(body.size())
                  + "\r\nConnection: close\r\n\r\n" + body,
              0}}};
}

// An empty contentType sends no Content-Type header at all. The encoding test uses this to leave
// the page's own meta or the default to decide.
Reply ok(const QByteArray& body, const QByteArray& contentType = {})
{
    return reply("200 OK", contentType.isEmpty() ? QByteArray() : "Content-Type: " + contentType + "\r\n", body);
}

// A 302 whose Location is sent exactly as given, so relative paths, file: and ftp: targets reach
// the client unchanged. The body "moved" goes out with Content-Length 5.
Reply redirect(const QByteArray& location)
{
    return reply("302 Found", "Location: " + location + "\r\n", "moved");
}

// What the server parsed from one request. `path` is the request-line target, query string
// included. `body` is cut to the Content-Length the request declared.
struct Received {
    QByteArray method;
    QByteArray path;
    QByteArray contentType;
    QByteArray body;
};

// A plain HTTP server on 127.0.0.1 and a free port, on a thread of its own,
// one connection at a time. Paths without a reply get a 404.
class TestServer {
public:
    // The replies map is only read once construction is done, so the server thread reads it
    // without the mutex.
    explicit TestServer(QMap<QByteArray, Reply> replies) : replies_(std::move(replies))
    {
        // Binding to port 0 makes the kernel choose a free port, so parallel runs do not clash.
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        // A failure throws before the thread is started, so no thread is left running.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 8) != 0
            || ::pipe(wake_) != 0)
            throw std::runtime_error("the test server cannot listen");
        // getsockname after bind reads back the port the kernel assigned; url() and port() report
        // it.
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // The thread is started last, once the listener, the wake pipe and the port are all set.
        thread_ = std::thread([this] { serve(); });
    }
    // The byte written to the pipe is never read, so the pipe stays readable. The accept wait, any
    // request read and any pause all return at once, now and at every later wait. Joining before
    // closing ensures the thread never uses a closed descriptor.
    ~TestServer()
    {
        const char stop = 's';
        // Only the pipe becoming readable matters, so a short write is not acted on.
        [[maybe_unused]] const auto written = ::write(wake_[1], &stop, 1);
        thread_.join();
        ::close(listener_);
        ::close(wake_[0]);
        ::close(wake_[1]);
    }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    QString url(const QString& path) const { return u"http://127.0.0.1:%1%2"_s.arg(port_).arg(path); }
    int port() const { return port_; }
    // Returns a copy taken under the lock, because the server thread appends to the list while
    // tests read it.
    QList<Received> received() const
    {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // Request targets in arrival order; a chain of redirects therefore shows each hop in turn.
    QList<QByteArray> paths() const
    {
        QList<QByteArray> result;
        for (const Received& r : received()) result.append(r.path);
        return result;
    }

private:
    // Waits for `fd` to become readable; false when the server stops first
    // or the time runs out.
    bool waitFor(int fd, int milliseconds)
    {
        // Watches the awaited descriptor and the wake pipe together, so a stop interrupts any
        // wait.
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        // A timeout of -1 waits without limit. Zero (timeout) and negative (error) results both
        // give false.
        if (::poll(fds, 2, milliseconds) <= 0) return false;
        // A stop wins even when `fd` is ready too. POLLHUP counts as readable so a peer that hung
        // up is seen by recv returning 0.
        return !(fds[1].revents & POLLIN) && (fds[0].revents & (POLLIN | POLLHUP));
    }

    // One connection at a time: each is answered and closed before the next accept. Every reply
    // says Connection: close, so the hops of a redirect chain arrive one after another.
    void serve()
    {
        while (waitFor(listener_, -1)) {
            const int client = ::accept(listener_, nullptr, nullptr);
            // A failed accept is skipped, and the loop waits for the next connection.
            if (client < 0) continue;
            answer(client);
            ::close(client);
        }
    }

    // Reads until the headers are complete and the declared body has arrived. For example, a blank
    // line found at index 100 with "Content-Length: 20" needs 100 + 4 + 20 = 124 bytes.
    void answer(int client)
    {
        QByteArray request;
        char buffer[4096];
        qsizetype headerEnd = -1;
        qsizetype contentLength = 0;
        while (true) {
            if (headerEnd < 0) {
                // The blank line is searched for only until found. Content-Length is then read
                // once from the header lines.
                headerEnd = request.indexOf("\r\n\r\n");
                if (headerEnd >= 0) {
                    // Lines are split on '\n', so each keeps its trailing '\r'. trimmed() removes
                    // it, and toLower() makes the header name match in any case. 15 is the length
                    // of "content-length:".
                    for (const QByteArray& line : request.left(headerEnd).split('\n'))
                        if (line.toLower().startsWith("content-length:"))
                            contentLength = line.mid(15).trimmed().toLongLong();
                }
            }
            // Without a Content-Length header the length stays 0, so a GET ends at the blank line.
            if (headerEnd >= 0 && request.size() >= headerEnd + 4 + contentLength) break;
            // Each read may wait up to five seconds. A silent client or a stop drops the
            // connection without a reply and without recording the request.
            if (!waitFor(client, 5000)) return;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            // Zero means the client closed the connection; negative means an error. Either way the
            // request is abandoned unrecorded.
            if (n <= 0) return;
            request.append(buffer, n);
        }
        Received r;
        const QList<QByteArray> lines = request.left(headerEnd).split('\n');
        // The request line "GET /path HTTP/1.1" split on spaces. value() gives an empty array for
        // a missing part instead of failing.
        const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
        r.method = start.value(0);
        r.path = start.value(1);
        for (const QByteArray& line : lines)
            if (line.toLower().startsWith("content-type:")) r.contentType = line.mid(13).trimmed();
        // Bytes past the declared length are ignored.
        r.body = request.mid(headerEnd + 4, contentLength);
        {
            std::lock_guard lock(mutex_);
            // The request is recorded before the reply is sent, so a request whose reply fails to
            // go out still shows in received().
            received_.append(r);
        }
        // The lookup matches the exact target, query included. A path with no entry gets a 404
        // with a body.
        const Reply answer = replies_.value(r.path, reply("404 Not Found", {}, "no such page"));
        for (const Reply::Piece& piece : answer.pieces) {
            // MSG_NOSIGNAL turns a send to a client that has already left into an error return
            // instead of a SIGPIPE that would end the test process.
            if (::send(client, piece.bytes.constData(), size_t(piece.bytes.size()), MSG_NOSIGNAL) < 0) return;
            if (piece.pauseMilliseconds > 0) {
                pollfd fds[1] = {{wake_[0], POLLIN, 0}};
                // Only the wake pipe is watched during a pause. A positive result means the server
                // is stopping, so the reply is abandoned mid-way; a timeout moves on to the next
                // piece.
                if (::poll(fds, 1, piece.pauseMilliseconds) > 0) return;
            }
        }
        ::shutdown(client, SHUT_WR);
    }

    QMap<QByteArray, Reply> replies_;
    int listener_ = -1;
    // Element 0 is polled by every wait; element 1 is written once, by the destructor.
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
    // Mutable so the const accessors can lock it.
    mutable std::mutex mutex_;
    QList<Received> received_;
};

// Short limits, so that a server that never answers is given up within a
// second or two; the defaults come back afterwards.
struct ShortLimits {
    // Starts from the limits in force and changes only the connect time and the stall time. Other
    // fields, such as totalSeconds or the trusted certificates, carry over.
    ShortLimits(int stallSeconds = 1)
    {
        platform::HttpLimits limits = saved;
        limits.connectMilliseconds = 2000;
        limits.stallSeconds = stallSeconds;
        platform::setHttpLimits(limits);
    }
    // Restores the whole limits value, including fields a test changed after this object was made.
    ~ShortLimits() { platform::setHttpLimits(saved); }
    // A default member initializer runs before the constructor body, so this holds the limits as
    // they were before any change.
    platform::HttpLimits saved = platform::httpLimits();
};

// No proxy of the developer's may stand between the tests and 127.0.0.1.
struct NoProxy {
    // Each variable is unset. Only those that were set are remembered, so the destructor restores
    // them and leaves the unset ones unset.
    NoProxy()
    {
        for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"}) {
            if (qEnvironmentVariableIsSet(name)) saved.append({name, qgetenv(name)});
            qunsetenv(name);
        }
    }
    ~NoProxy()
    {
        for (const auto& [name, value] : saved) qputenv(name, value);
    }
    // The names point at string literals, so they stay valid until the destructor uses them.
    QList<std::pair<const char*, QByteArray>> saved;
};

// A file as "name=content in hex"; a long content by its size and digest.
QString hexEntry(const QString& name, const QByteArray& content)
{
    // Up to 64 bytes the content is shown whole, e.g. "old" → "keep.txt=6f6c64". A mismatch then
    // shows the differing bytes.
    if (content.size() <= 64) return name + u'=' + QString::fromLatin1(content.toHex());
    // Longer contents are shown by size and SHA-256, e.g. the 10240 bytes of binaryContent →
    // "out.bin=10240 bytes, sha256 …".
    return name + u"=%1 bytes, sha256 "_s.arg(content.size())
           + QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
}

// Every file of a folder as "name=content", sorted: a file beside the target
// that a failed transfer left behind shows up here.
QStringList listing(const QString& folder)
{
    QStringList entries;
    // Hidden files are included, so a left-over dot-file beside the target also fails the
    // comparison.
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile file(info.filePath());
        file.open(QIODevice::ReadOnly);
        entries.append(hexEntry(info.fileName(), file.readAll()));
    }
    // Sorting the formatted entries gives an order that equality checks can rely on.
    entries.sort();
    return entries;
}

// Adds the position suffix the engine puts on errors from the first line of test.qoz. located(m,
// 90) gives m + "\r\n［test.qoz 1行目 エラー番号90］"; the FTP test shows 2行目 for the second line.
QString located(const QString& message, int number)
{
    return message + u"\r\n［test.qoz 1行目 エラー番号"_s + QString::number(number) + u'］';
}

struct Fixture {
    // Relative file names in the programs resolve inside the temporary folder, which files() then
    // lists.
    Fixture()
    {
        t.engine->launch.workingFolder = folder.path();
        t.engine->launch.LaunchMode = interpreter::LaunchModes::File;
    }
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    // ASSERT_TRUE fails the test but returns only from this helper; the caller goes on.
    void write(const QString& name, const QByteArray& content) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QStringList files() const { return listing(folder.path()); }

    // Members are built in this order and destroyed in reverse. The engine therefore goes first,
    // then the folder is removed, and only then are the proxy variables and the user folders
    // restored.
    PrivateUserFolders user;
    NoProxy noProxy;
    QTemporaryDir folder;
    TestEngine t;
};

// Every byte value, so that nothing on the way reads the file as text.
QByteArray binaryContent()
{
    // 40 rounds of 256 make 10240 bytes, with each value appearing 40 times. That is past
    // hexEntry's 64-byte limit, so it is compared by digest.
    QByteArray bytes;
    for (int round = 0; round < 40; ++round)
        for (int b = 0; b < 256; ++b) bytes.append(char(b));
    return bytes;
}

// A chain of redirects: /hop1 … /hopN, then /end.
QMap<QByteArray, Reply> redirectChain(int hops)
{
    // hops = 2 gives /hop1 → /hop2 → /end. The last hop points at /end, which answers 200 with
    // "arrived".
    QMap<QByteArray, Reply> replies;
    for (int i = 1; i <= hops; ++i)
        replies.insert("/hop" + QByteArray::number(i),
                       redirect(i == hops ? "/end" : "/hop" + QByteArray::number(i + 1)));
    replies.insert("/end", ok("arrived"));
    return replies;
}

// Each case runs in a fresh folder with its own server. The checks are no errors, only the target
// file with exactly the reply's body, the requested paths in order, and GET for every request.
TEST(NetworkCommands, DownloadWritesTheWholeReplyIntoTheFile)
{
    ShortLimits limits;
    struct Case {
        const char* what;
        QMap<QByteArray, Reply> replies;
        // The server's port is not known until it starts, so it is filled in inside the loop.
        QString address;  // %1 is the server's port
        QByteArray content;
        QList<QByteArray> paths;
    };
    const QByteArray binary = binaryContent();
    const Case cases[] = {
        {"bytes of every value",
         {{"/file.bin", ok(binary, "application/octet-stream")}},
         u"http://127.0.0.1:%1/file.bin"_s,
         binary,
         {"/file.bin"}},
        {"a scheme in capitals", {{"/a", ok("capitals")}}, u"HTTP://127.0.0.1:%1/a"_s, "capitals", {"/a"}},
        {"host and port without a scheme", {{"/b", ok("bare")}}, u"127.0.0.1:%1/b"_s, "bare", {"/b"}},
        {"a query",
         {{"/q?x=1&y=%E3%81%82", ok("query")}},
         u"http://127.0.0.1:%1/q?x=1&y=%E3%81%82"_s,
         "query",
         {"/q?x=1&y=%E3%81%82"}},
        {"five redirects",
         redirectChain(5),
         u"http://127.0.0.1:%1/hop1"_s,
         "arrived",
         {"/hop1", "/hop2", "/hop3", "/hop4", "/hop5", "/end"}},
        // Nothing is what the server has: the file holds nothing.
        {"an empty reply", {{"/empty", ok({})}}, u"http://127.0.0.1:%1/empty"_s, {}, {"/empty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // A longer old file is replaced, not overwritten from its start.
        f.write(u"out.bin"_s, QByteArray(20000, 'o'));
        // The server is built from the case's replies after the old file is written, so only the
        // download can change the file.
        TestServer server(c.replies);
        f.t.run(u"「"_s + c.address.arg(server.port()) + u"」を「out.bin」にダウンロード"_s);
        EXPECT_EQ(f.t.platform.errors(), QStringList());
        // A single entry proves no temporary or partial file is left beside the target.
        EXPECT_EQ(f.files(), QStringList{hexEntry(u"out.bin"_s, c.content)});
        // Five redirects give six requests: each hop plus /end.
        EXPECT_EQ(server.paths(), c.paths);
        for (const Received& r : server.received()) EXPECT_EQ(r.method, "GET");
    }
}

// Declared here because the cases of the next test use it before its definition.
Reply trickle(const QByteArray& body, int pieces, int pauseMilliseconds);

TEST(NetworkCommands, FailedTransfersLeaveTheOldFileAsItWas)
{
    ShortLimits limits;
    // Slices of this body fill the partial replies below; 100000 is also the length those replies
    // promise.
    const QByteArray promised(100000, 'n');
    struct Case {
        const char* what;
        QMap<QByteArray, Reply> replies;
        QByteArray path;
        QString message;  // %1 is the address
        int number;
        QString reason;  // part of what the message says after the address
        // An upper bound on the wall time of the whole run; it shows a limit ended the transfer,
        // not the server's long pause.
        int maxMilliseconds;
        // Applied per case through setHttpLimits. The deadline case sets 2, so its trickle of 100
        // pieces every 50 ms (at least five seconds) cannot finish.
        int totalSeconds = 30;  // how long any transfer may last
    };
    // Each message head holds the address at %1; what follows it varies by case and is matched by
    // `reason`.
    const QString openFailed = u"取り寄せることができませんでした。\r\n%1\r\n"_s;
    const QString serverError = u"サーバーがエラーを返したため、取り寄せることができませんでした。\r\n%1\r\n"_s;
    const QString unknown = u"原因が不明なエラーです。\r\n%1\r\n"_s;
    // In the cut-short case 100000 promised minus 30000 sent leaves the 70000 the reason names.
    // The never-answering case holds an empty piece open for 20 s, and the server's stop ends that
    // pause.
    const Case cases[] = {
        {"a missing page", {}, "/missing", serverError, 204, u"HTTP 404"_s, 5000},
        {"a server error",
         {{"/broken", reply("500 Internal Server Error", {}, "oops")}},
         "/broken",
         serverError,
         204,
         u"HTTP 500"_s,
         5000},
        {"six redirects", redirectChain(6), "/hop1", openFailed, 204, u"Maximum (5) redirects followed"_s, 5000},
        {"a redirect to a local file",
         {{"/local", redirect("file:///etc/passwd")}},
         "/local",
         openFailed,
         204,
         u"file"_s,
         5000},
        {"a redirect to ftp", {{"/away", redirect("ftp://127.0.0.1/x")}}, "/away", openFailed, 204, u"ftp"_s, 5000},
        // Accepted, then never a word.
        {"a server that never answers", {{"/stall", {{{"", 20000}}}}}, "/stall", openFailed, 204, u"too slow"_s, 3500},
        // Content-Length promises more than comes before the connection closes.
        {"a reply cut short",
         {{"/short",
           {{{"HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nConnection: close\r\n\r\n" + promised.left(30000), 0}}}}},
         "/short",
         unknown,
         999,
         u"transfer closed with 70000 bytes remaining"_s,
         5000},
        {"a reply that stops halfway",
         {{"/halfway", {{{"HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + promised.left(30000), 20000}}}}},
         "/halfway",
         unknown,
         999,
         u"too slow"_s,
         3500},
        {"a reply cut off inside its headers",
         {{"/cut", {{{"HTTP/1.1 200 OK\r\nContent-Type: text/pl", 0}}}}},
         "/cut",
         unknown,
         999,
         u"ended inside its headers"_s,
         5000},
        {"a header longer than libcurl keeps",
         {{"/long", {{{"HTTP/1.1 200 OK\r\nX-Long: " + QByteArray(200000, 'h') + "\r\n\r\nbody", 0}}}}},
         "/long",
         openFailed,
         204,
         u"headers are too long"_s,
         5000},
        // A byte every 200 ms is never still for the second a stall needs,
        // but far below the least rate.
        {"a trickle",
         {{"/trickle", trickle(promised.left(60), 60, 200)}},
         "/trickle",
         unknown,
         999,
         u"too slow"_s,
         4000},
        // Quick enough, but longer than any transfer may last.
        {"a transfer past the deadline",
         {{"/endless", trickle(promised, 100, 50)}},
         "/endless",
         unknown,
         999,
         u"timed out"_s,
         4000,
         2},
    };
    // The _ba literal keeps the embedded zero byte and 0xff, so the comparison also proves the old
    // file's bytes were not touched.
    const QByteArray old = "the old content\r\n\x00\xff"_ba;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the limits left by the last one and sets only its own deadline.
        // ShortLimits restores everything when the test ends.
        platform::HttpLimits deadline = platform::httpLimits();
        deadline.totalSeconds = c.totalSeconds;
        platform::setHttpLimits(deadline);
        Fixture f;
        f.write(u"keep.txt"_s, old);
        TestServer server(c.replies);
        const QString address = server.url(QString::fromLatin1(c.path));
        QElapsedTimer clock;
        clock.start();
        // The second statement runs only if the failure did not end the program.
        f.t.run(u"「"_s + address + u"」を「keep.txt」にダウンロード\r\n「after」を表示"_s);
        EXPECT_LT(clock.elapsed(), c.maxMilliseconds);
        const QStringList errors = f.t.platform.errors();
        EXPECT_EQ(errors.size(), 1) << errors.join(u"|"_s).toStdString();
        // A wrong count is already reported; skipping avoids indexing a missing error.
        if (errors.size() != 1) continue;
        EXPECT_TRUE(errors[0].startsWith(c.message.arg(address))) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(c.reason)) << errors[0].toStdString();
        // The message ends with the bracketed position and the case's error number: 204 for a
        // refused or failed fetch, 999 for an unknown cause.
        EXPECT_TRUE(errors[0].endsWith(u"エラー番号"_s + QString::number(c.number) + u'］'));
        // Nothing beside it either: the partial reply is gone.
        EXPECT_EQ(f.files(), QStringList{hexEntry(u"keep.txt"_s, old)});
        // A failure is reported, not fatal.
        EXPECT_EQ(f.t.platform.shown(), QStringList{u"after"_s});
    }
}

// Non-web schemes and drive paths are refused, and addresses without a host are rejected. Both
// give error 90 with the address after the message, and neither the command nor the function
// writes a file.
TEST(NetworkCommands, NothingButTheWebIsFetched)
{
    struct Case {
        QString address;
        QString message;
        int number;
    };
    const QString refused = u"http と https のアドレスだけを取り寄せられます。\r\n"_s;
    const QString invalid = u"アドレスの指定が正しくありません。\r\n"_s;
    const Case cases[] = {
        {u"file:///etc/hostname"_s, refused, 90},
        {u"FILE:/etc/hostname"_s, refused, 90},
        {u"mailto:someone@example.com"_s, refused, 90},
        {u"gopher://127.0.0.1/"_s, refused, 90},
        {u"C:\\data\\page.html"_s, refused, 90},
        {u"http://"_s, invalid, 90},
        {u"https:///nohost"_s, invalid, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        Fixture f;
        f.t.run(u"「"_s + c.address + u"」を「got.txt」にダウンロード"_s);
        EXPECT_EQ(f.t.platform.errors(), QStringList{located(c.message + c.address, c.number)});
        // The function refuses the same, and gives nothing.
        f.t.platform.boxes.clear();
        // The function's result sits between brackets, so "[]" proves it gave an empty text.
        f.t.run(u"「["_s + u"」＆ＨＴＴＰでダウンロード（「"_s + c.address + u"」）＆「]」を表示"_s);
        EXPECT_EQ(f.t.platform.errors(), QStringList{located(c.message + c.address, c.number)});
        EXPECT_EQ(f.t.platform.shown(), QStringList{u"[]"_s});
        // An empty listing shows no got.txt was created by either form.
        EXPECT_EQ(f.files(), QStringList());
    }
}

// An extension object named FTP, as a plug-in would give.
class RecordingFtp : public interpreter::PluginObject {
public:
    // Records each call as "verb|argument".
    bool RunCmd(const QString& verb, const QString& argument) override
    {
        calls.append(verb + u'|' + argument);
        return false;
    }
    QStringList calls;
};

class FtpExtensions : public interpreter::Extensions {
public:
    // Only the owner "FTP" gets the recording object; any other owner gets nullptr, as when no
    // plug-in supplies one.
    interpreter::PluginObject* findPluginObject(interpreter::HandlerContext&, const QString& owner, bool) override
    {
        return owner == u"FTP" ? &ftp : nullptr;
    }
    RecordingFtp ftp;
};

TEST(NetworkCommands, FtpGoesToTheFtpObjectOrIsRefusedWithoutOne)
{
    const QString program = u"「ftp://127.0.0.1/pub/a.txt」を「a.txt」にダウンロード\r\n"
                            u"「a.txt」を「ftp://127.0.0.1/in/」にアップロード"_s;
    {
        Fixture f;
        FtpExtensions extensions;
        // Both ftp: statements go to the object instead of a transfer of the interpreter's own, so
        // no error appears.
        f.t.engine->installExtensions(&extensions);
        f.t.run(program);
        EXPECT_EQ(f.t.platform.errors(), QStringList());
        // The download's argument is recorded with its brackets, as the program wrote it; the
        // upload's is only the file part.
        EXPECT_EQ(extensions.ftp.calls,
                  (QStringList{u"ダウンロード|「ftp://127.0.0.1/pub/a.txt」"_s, u"アップロード|「a.txt」"_s}));
        // `extensions` is destroyed before `f`, so it is uninstalled here to keep the engine from
        // holding a pointer to a destroyed object.
        f.t.engine->installExtensions(nullptr);
    }
    // Without the object each ftp: line fails on its own with error 90, and the message repeats
    // that line's text.
    Fixture f;
    f.t.run(program);
    const QString missing = u"FTP の転送を受け持つ部品がないため、実行できません。\r\n"_s;
    const QStringList lines = program.split(u"\r\n"_s);
    EXPECT_EQ(f.t.platform.errors(),
              (QStringList{missing + lines[0] + u"\r\n［test.qoz 1行目 エラー番号90］"_s,
                           missing + lines[1] + u"\r\n［test.qoz 2行目 エラー番号90］"_s}));
    EXPECT_EQ(f.files(), QStringList());
}

TEST(NetworkCommands, ProtectionRefusesTheDownloadBeforeAnyTransfer)
{
    Fixture f;
    f.write(u"keep.txt"_s, "old");
    TestServer server({{"/page", ok("new")}});
    // Protection flags are set from the text before the run.
    interpreter::ApplyProtectionText(u"110"_s, f.t.engine->launch.ProtectionFlags);
    const QString statement = u"「"_s + server.url(u"/page"_s) + u"」を「keep.txt」にダウンロード"_s;
    f.t.run(statement);
    expectEachRefusedByProtection(f.t.platform.errors(), {statement});
    EXPECT_EQ(f.files(), QStringList{hexEntry(u"keep.txt"_s, "old")});
    // No request reached the server, so the refusal came before any connection.
    EXPECT_EQ(server.paths(), QList<QByteArray>());
}

// 処理状況 hears the percentages of each transfer from 0 again, window
// messages keep running while the reply trickles in, and a stop from the
// progress procedure ends the transfer at once.
const QString ProgressProcedure = u"手順は　進行（率,済,全）\r\n"
                                  u"　率を表示\r\n"
                                  u"　もし　率＞＝30　なら　終了\r\n"
                                  u"終わり\r\n"_s;

// The first piece carries the headers with Content-Length but no Connection: close. The body is
// cut into equal parts, and the last takes the remainder. For example, 10000 bytes in 4 pieces
// gives 2500 each, and each piece is followed by its pause, the last one included.
Reply trickle(const QByteArray& body, int pieces, int pauseMilliseconds)
{
    Reply r;
    r.pieces.append({"HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n", 0});
    const qsizetype size = body.size() / pieces;
    for (int i = 0; i < pieces; ++i)
        r.pieces.append({body.mid(i * size, i == pieces - 1 ? -1 : size), pauseMilliseconds});
    return r;
}

TEST(NetworkCommands, ProgressIsToldAndWindowMessagesRunDuringATransfer)
{
    ShortLimits limits;
    Fixture f;
    const QByteArray body(10000, 'p');
    TestServer server({{"/slow", trickle(body, 4, 150)}, {"/quick", ok(body)}});
    // Defines a progress procedure that shows "rate/total" for each report.
    f.t.run(u"処理状況は、進行\r\n手順は　進行（率,済,全）\r\n　率＆「/」＆全を表示\r\n終わり\r\n"_s);
    // `processed` counts the window-message runs; the difference over the slow download is
    // checked.
    const int before = f.t.platform.processed;
    // RunComnd runs a single statement on the engine that already knows the procedure above.
    f.t.engine->RunComnd(u"「"_s + server.url(u"/slow"_s) + u"」を「a.txt」にダウンロード"_s);
    // Half a second of trickling in four pieces: messages ran as they came.
    EXPECT_GE(f.t.platform.processed - before, 3);
    const QStringList first = f.t.platform.shown();
    f.t.platform.boxes.clear();
    f.t.engine->RunComnd(u"「"_s + server.url(u"/quick"_s) + u"」を「b.txt」にダウンロード"_s);
    const QStringList second = f.t.platform.shown();
    EXPECT_EQ(f.t.platform.errors(), QStringList());

    // The slow reply arrives in quarters: each is heard, in order, up to
    // 100, and 0 never.
    for (const QString& quarter : {u"25/10000"_s, u"50/10000"_s, u"75/10000"_s})
        EXPECT_TRUE(first.contains(quarter)) << first.join(u' ').toStdString();
    // Checked before last() is used.
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.last(), u"100/10000"_s);
    int previous = 0;
    // `previous` starts at 0 and each report must be strictly greater. A 0 report or a repeated
    // percentage fails.
    for (const QString& report : first) {
        const int percent = report.section(u'/', 0, 0).toInt();
        EXPECT_GT(percent, previous) << first.join(u' ').toStdString();
        previous = percent;
    }
    // The second transfer starts from 0 again, so its 100 is heard too.
    ASSERT_FALSE(second.isEmpty());
    // Had the rate carried over from the first transfer, the second would reach 100 without a
    // change and might not be told.
    EXPECT_EQ(second.last(), u"100/10000"_s);
    EXPECT_EQ(f.files(), (QStringList{hexEntry(u"a.txt"_s, body), hexEntry(u"b.txt"_s, body)}));
}

// Records the pointer the main window is told to show.
class PointerRecorder : public interpreter::GraphicsSettings, public interpreter::Extensions {
public:
    interpreter::GraphicsSettings* graphics() override { return this; }
    void setTurtleShape(interpreter::HandlerContext&, const QString&) override {}
    void setBackgroundColour(interpreter::HandlerContext&, quint32) override {}
    void setTitle(interpreter::HandlerContext&, const QString&) override {}
    void setTurtlePosition(interpreter::HandlerContext&, const QString&) override {}
    void setDrawingTarget(interpreter::HandlerContext&, const QString&) override {}
    void headingChanged(interpreter::HandlerContext&) override {}
    void setLineWidth(interpreter::HandlerContext&, double) override {}
    void mousePointerChanged(interpreter::HandlerContext& context) override
    {
        // Records the pointer from the context's settings at each change, so the test sees the
        // sequence rather than only the last value.
        pointers.append(context.settings().mousePointer);
    }
    QList<qint32> pointers;
};

TEST(NetworkCommands, TheHourglassShowsWhileATransferBlocksTheProgram)
{
    Fixture f;
    PointerRecorder window;
    f.t.engine->installExtensions(&window);
    TestServer server({{"/page", ok("body")}});
    // Set directly on the engine before the downloads; the recorder shows the value coming back
    // after each transfer.
    f.t.engine->settings.mousePointer = 2;
    f.t.engine->RunComnd(u"「"_s + server.url(u"/page"_s) + u"」を「a.txt」にダウンロード"_s);
    f.t.engine->RunComnd(u"「"_s + server.url(u"/missing"_s) + u"」を「b.txt」にダウンロード"_s);
    // 砂時計 while each transfer runs, the program's own pointer after it,
    // whether the transfer succeeded or failed.
    EXPECT_EQ(window.pointers, (QList<qint32>{11, 2, 11, 2}));
    EXPECT_EQ(f.t.engine->settings.mousePointer, 2);
}

TEST(NetworkCommands, StoppingTheRunEndsTheTransferAndKeepsTheOldFile)
{
    // A 30-second stall limit keeps the one-second pauses from counting as a stall, so only the
    // procedure's stop can end the transfer early.
    ShortLimits limits(30);
    Fixture f;
    f.write(u"keep.txt"_s, "old");
    const QByteArray body(10000, 's');
    // Ten seconds of trickling, if nothing stopped it.
    TestServer server({{"/slow", trickle(body, 10, 1000)}});
    QElapsedTimer clock;
    clock.start();
    f.t.run(u"処理状況は、進行\r\n「"_s + server.url(u"/slow"_s)
            + u"」を「keep.txt」にダウンロード\r\n「after」を表示\r\n"_s + ProgressProcedure);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(f.t.platform.errors(), QStringList());
    // The procedure stops at 30, so "after" is never shown. The stop ends the run with no error,
    // not only the transfer.
    EXPECT_EQ(f.t.platform.shown(), (QStringList{u"10"_s, u"20"_s, u"30"_s}));
    // The stopped transfer leaves the old content as it was.
    EXPECT_EQ(f.files(), QStringList{hexEntry(u"keep.txt"_s, "old")});
}

TEST(NetworkFunctions, PagesAreReadInTheEncodingTheyDeclareOrTheProgramNames)
{
    ShortLimits limits;
    const QString japanese = u"日本語のページ、ｶﾀｶﾅ"_s;
    // Wraps the same Japanese body in a head holding the given meta, or nothing, so each case
    // differs only in how it declares its encoding.
    const auto page = [&](const QString& head) {
        return u"<html><head>"_s + head + u"</head><body>"_s + japanese + u"</body></html>"_s;
    };
    struct Case {
        const char* what;
        QByteArray contentType;
        QByteArray bytes;
        // When set, added as を「kind」で, which overrides both the header and the meta.
        QString kind;  // written as the function's で argument
        QString expected;
    };
    const QString httpEquiv = u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">"_s;
    const QString html5 = u"<meta charset=\"%1\">"_s;
    const QString sjisPage = page(httpEquiv.arg(u"Shift_JIS"_s));
    const QString eucPage = page(httpEquiv.arg(u"EUC-JP"_s));
    const QString utf8Page = page(html5.arg(u"utf-8"_s));
    // Carries no meta, so only the header, the program's kind or the default decides.
    const QString plain = page({});
    const QString jisText = u"日本語のページ"_s;
    const Case cases[] = {
        {"code page 932 by its meta", {}, text::toCodePage932(sjisPage), {}, sjisPage},
        {"EUC-JP by its meta", {}, text::encodeEucJp(eucPage), {}, eucPage},
        {"UTF-8 by <meta charset>", {}, utf8Page.toUtf8(), {}, utf8Page},
        {"UTF-8 by the Content-Type header", "text/html; charset=UTF-8", plain.toUtf8(), {}, plain},
        {"ISO-2022-JP by the header", "text/plain; charset=iso-2022-jp", text::encodeIso2022Jp(jisText), {}, jisText},
        // The server's word goes before the page's.
        {"the header over the meta", "text/html; charset=utf-8", sjisPage.toUtf8(), {}, sjisPage},
        {"code page 932 without a word", {}, text::toCodePage932(plain), {}, plain},
        // The program's kind goes before both, in either width and case.
        {"UTF-8 named", "text/html; charset=shift_jis", plain.toUtf8(), u"ｕｔｆ８"_s, plain},
        {"EUC named", {}, text::encodeEucJp(plain), u"euc"_s, plain},
        {"SJIS named", "text/html; charset=utf-8", text::toCodePage932(plain), u"SJIS"_s, plain},
        {"bytes as a list", "text/html; charset=utf-8", "A\x00\xff"_ba, u"バイナリ"_s, u"65,0,255"_s},
        {"bytes as a list, in English", {}, "\x01\x80"_ba, u"binary"_s, u"1,128"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        TestServer server({{"/page", ok(c.bytes, c.contentType)}});
        // An empty kind leaves the call with the address alone.
        const QString kind = c.kind.isEmpty() ? QString() : u"を「"_s + c.kind + u"」で"_s;
        f.t.run(u"ＨＴＴＰでダウンロード（「"_s + server.url(u"/page"_s) + u"」"_s + kind + u"）を表示"_s);
        EXPECT_EQ(f.t.platform.errors(), QStringList());
        EXPECT_EQ(f.t.platform.shown(), QStringList{c.expected});
    }
}

// The process's peak resident memory in KiB (VmHWM), after it was set back
// to the present use by writing 5 to clear_refs; -1 where Linux offers
// neither.
qint64 peakResidentKiB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// True only when the file opened and the one byte "5" was written.
bool resetPeakResident()
{
    QFile clear(u"/proc/self/clear_refs"_s);
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

TEST(NetworkFunctions, ABinaryReplyCostsAFewTimesItsListText)
{
    ShortLimits limits;
    Fixture f;
    // 8 MiB, i.e. 8388608 bytes.
    constexpr qsizetype Size = 8 * 1024 * 1024;
    QByteArray body(Size, Qt::Uninitialized);
    // Byte i is i × 7 mod 256, so the list begins 0,7,14,21,28. Because 7 is odd, every byte value
    // appears equally often.
    for (qsizetype i = 0; i < Size; ++i) body[i] = char(i * 7 % 256);
    TestServer server({{"/big.bin", ok(body, "application/octet-stream")}});
    // Without a reset, the high-water mark would include earlier tests, so the growth could not be
    // measured.
    if (!resetPeakResident()) GTEST_SKIP() << "the peak memory of the process cannot be set back";
    const qint64 before = peakResidentKiB();
    f.t.run(u"A＝ＨＴＴＰでダウンロード（「"_s + server.url(u"/big.bin"_s) + u"」を「バイナリ」で）\r\n"_s
            + u"文字数（A）を表示\r\n左（A,12）を表示"_s);
    // VmHWM is in KiB; ×1024 gives bytes.
    const qint64 grown = (peakResidentKiB() - before) * 1024;
    EXPECT_EQ(f.t.platform.errors(), QStringList());
    // Three to four characters a byte, two bytes a character.
    const QStringList shown = f.t.platform.shown();
    ASSERT_EQ(shown.size(), 2);
    const qsizetype length = shown[0].toLongLong();
    // Over the 256 values the digits average 658 / 256 ≈ 2.57, plus one comma, so about 3.57
    // characters a byte: roughly 29.9 million for 8388608 bytes, over 3 × Size.
    EXPECT_GT(length, 3 * Size);
    EXPECT_TRUE(shown[1].startsWith(u"0,7,14,21,28"_s)) << shown[1].toStdString();
    // The reply, the list and a copy or two of it: a text for each byte
    // on the way would cost ten times as much.
    EXPECT_LT(grown, 5 * 2 * length) << grown / (1024 * 1024) << " MiB";
}

TEST(NetworkFunctions, AFormIsPostedAndTheReplyRead)
{
    ShortLimits limits;
    Fixture f;
    TestServer server({{"/form", ok(u"受け取りました"_s.toUtf8(), "text/plain; charset=utf-8")}});
    // The fields come as a list; a comma inside one is carried escaped.
    f.t.run(u"F＝「name=%E5%B1%B1,age=7、note=a{**}b」\r\n"_s + u"ＨＴＴＰでダウンロード（「"_s + server.url(u"/form"_s)
            + u"」をFとして）を表示"_s);
    EXPECT_EQ(f.t.platform.errors(), QStringList());
    EXPECT_EQ(f.t.platform.shown(), QStringList{u"受け取りました"_s});
    const QList<Received> received = server.received();
    ASSERT_EQ(received.size(), 1);
    // Giving a list makes the function send a POST with a form-encoded body rather than a GET.
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/form");
    EXPECT_EQ(received[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(received[0].body, "name=%E5%B1%B1&age=7&note=a,b");

    // A failed post reports like a failed download and gives nothing.
    f.t.platform.boxes.clear();
    // The post goes to a path the server has no reply for, so it gets a 404.
    f.t.run(u"「[」＆ＨＴＴＰでダウンロード（「"_s + server.url(u"/nowhere"_s) + u"」を「a=1」として）＆「]」を表示"_s);
    EXPECT_EQ(f.t.platform.shown(), QStringList{u"[]"_s});
    ASSERT_EQ(f.t.platform.errors().size(), 1);
    // The address and "HTTP 404" follow on their own lines, as in the download failures.
    EXPECT_TRUE(f.t.platform.errors()[0].contains(server.url(u"/nowhere"_s) + u"\r\nHTTP 404"_s))
        << f.t.platform.errors()[0].toStdString();
}

// An https server with a certificate of the test's own: python3's ssl
// module, answering "secure" to whoever gets through the handshake and asks,
// and telling on its standard output how each connection went.
class TlsServer {
public:
    // Blocks until the script prints its port (up to ten seconds). If nothing comes, toInt gives
    // 0, which the test's ASSERT_GT catches.
    TlsServer(const QString& certificate, const QString& key)
    {
        static const char script[] = R"(
import socket, ssl, sys
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(4)
print(listener.getsockname()[1], flush=True)
while True:
    connection, _ = listener.accept()
    try:
        secure = context.wrap_socket(connection, server_side=True)
        request = b""
        while b"\r\n\r\n" not in request:
            chunk = secure.recv(4096)
            if not chunk:
                break
            request += chunk
        if not request:
            secure.close()
            print("no request", flush=True)
            continue
        secure.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\nsecure")
        secure.close()
        print("served", flush=True)
    except Exception:
        connection.close()
        print("refused", flush=True)
)";
        // The script is passed with -c, and the certificate and key paths become sys.argv[1] and
        // [2].
        process.start(QStandardPaths::findExecutable(u"python3"_s),
                      {u"-c"_s, QString::fromLatin1(script), certificate, key});
        port = nextLine().toInt();
    }
    ~TlsServer()
    {
        // The script loops forever, so it is killed rather than asked to end.
        process.kill();
        process.waitForFinished();
    }
    // The next line the server tells: "served", "refused" (the handshake
    // failed) or "no request" (the client left after the handshake).
    QByteArray told() { return nextLine(); }

    QProcess process;
    int port = 0;

private:
    // A line may come in more than one piece.
    QByteArray nextLine()
    {
        QElapsedTimer clock;
        clock.start();
        while (!process.canReadLine() && clock.elapsed() < 10000) process.waitForReadyRead(100);
        return process.readLine().trimmed();
    }
};

// A self-signed certificate for `names` (subjectAltName), made by openssl.
bool makeCertificate(const QString& folder, const QString& names)
{
    // Makes a P-256 key without a passphrase (-nodes) and a short-lived self-signed certificate,
    // both written into `folder`.
    QProcess openssl;
    openssl.start(QStandardPaths::findExecutable(u"openssl"_s),
                  {u"req"_s,
                   u"-x509"_s,
                   u"-newkey"_s,
                   u"ec"_s,
                   u"-pkeyopt"_s,
                   u"ec_paramgen_curve:prime256v1"_s,
                   u"-nodes"_s,
                   u"-days"_s,
                   u"2"_s,
                   u"-subj"_s,
                   u"/CN=qozlet test"_s,
                   u"-addext"_s,
                   u"subjectAltName="_s + names,
                   u"-keyout"_s,
                   folder + u"/key.pem"_s,
                   u"-out"_s,
                   folder + u"/cert.pem"_s});
    // False when openssl cannot be run, fails, or takes over 30 seconds; the test asserts on it.
    return openssl.waitForFinished(30000) && openssl.exitCode() == 0;
}

TEST(NetworkCommands, HttpsNeedsATrustedCertificateForTheHost)
{
    struct Case {
        const char* what;
        QString names;
        bool trusted;
        bool fetched;
    };
    // The same certificate plays each role: trusted or not, and naming the host or another one.
    const Case cases[] = {
        {"trusted and naming the host", u"IP:127.0.0.1"_s, true, true},
        {"self-signed, not trusted", u"IP:127.0.0.1"_s, false, false},
        {"trusted, but for another host", u"DNS:elsewhere.example"_s, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir certificates;
        ASSERT_TRUE(makeCertificate(certificates.path(), c.names));
        // Made after the certificate folder and destroyed at the end of each round, so the trust
        // set below is undone before the next case.
        ShortLimits limits;
        platform::HttpLimits trust = platform::httpLimits();
        // Trusting the self-signed certificate itself makes it its own authority. An untrusted
        // case keeps the default trust.
        if (c.trusted) trust.trustedCertificates = certificates.filePath(u"cert.pem"_s);
        platform::setHttpLimits(trust);

        // The server presents the same certificate the client was or was not told to trust.
        TlsServer server(certificates.filePath(u"cert.pem"_s), certificates.filePath(u"key.pem"_s));
        ASSERT_GT(server.port, 0);
        Fixture f;
        f.write(u"keep.txt"_s, "old");
        const QString address = u"https://127.0.0.1:%1/"_s.arg(server.port);
        f.t.run(u"「"_s + address + u"」を「keep.txt」にダウンロード"_s);
        if (c.fetched) {
            EXPECT_EQ(f.t.platform.errors(), QStringList());
            // Reads the script's report for this one connection.
            EXPECT_EQ(server.told(), "served");
            EXPECT_EQ(f.files(), QStringList{hexEntry(u"keep.txt"_s, "secure")});
        } else {
            const QStringList errors = f.t.platform.errors();
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors[0].startsWith(u"取り寄せることができませんでした。\r\n"_s + address + u"\r\n"_s))
                << errors[0].toStdString();
            EXPECT_TRUE(errors[0].contains(u"certificate"_s, Qt::CaseInsensitive)) << errors[0].toStdString();
            // A name that does not match is found once the handshake is
            // done: the client leaves without asking for anything.
            const QByteArray told = server.told();
            // The handshake itself failing gives "refused"; a name mismatch found after it gives
            // "no request".
            EXPECT_TRUE(told == "refused" || told == "no request") << told.toStdString();
            EXPECT_EQ(f.files(), QStringList{hexEntry(u"keep.txt"_s, "old")});
        }
    }
}

TEST(WebAddresses, AreReadAsUrls)
{
    struct Case {
        QString text;
        platform::WebAddress::Kind kind;
        QString url;
    };
    const Case cases[] = {
        {u"http://example.com/a"_s, platform::WebAddress::Web, u"http://example.com/a"_s},
        {u"HTTPS://Example.com:8443/a?b=c"_s, platform::WebAddress::Web, u"https://example.com:8443/a?b=c"_s},
        {u"localhost:8080/x"_s, platform::WebAddress::Web, u"http://localhost:8080/x"_s},
        {u"127.0.0.1:80"_s, platform::WebAddress::Web, u"http://127.0.0.1:80"_s},
        {u"www.example.com/page"_s, platform::WebAddress::Web, u"http://www.example.com/page"_s},
        {u" http://example.com/ "_s, platform::WebAddress::Web, u"http://example.com/"_s},
        {u"ftp://example.com/f"_s, platform::WebAddress::Ftp, u"ftp://example.com/f"_s},
        {u"FTPS://example.com/f"_s, platform::WebAddress::Ftp, u"ftps://example.com/f"_s},
        {u"file:///etc/passwd"_s, platform::WebAddress::Refused, {}},
        {u"javascript:alert(1)"_s, platform::WebAddress::Refused, {}},
        {u"c:\\x"_s, platform::WebAddress::Refused, {}},
        {u"http:example.com"_s, platform::WebAddress::Invalid, {}},
        {u""_s, platform::WebAddress::Invalid, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const platform::WebAddress address = platform::parseWebAddress(c.text);
        EXPECT_EQ(address.kind, c.kind);
        // An empty QUrl gives an empty string, which the refused and invalid cases expect.
        EXPECT_EQ(address.url.toString(), c.url);
    }
}

}  // namespace
}  // namespace qoz::testing
