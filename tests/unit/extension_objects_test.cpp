// The run time's own extension objects, used the way programs use them:
// ファイル情報 against files the tests make, ＣＰＵ and メモリ against /proc
// read here, バイナリ操作 through files and its bounds, マウスカーソル on the
// offscreen platform, and ＦＴＰ against an FTP server of the test's own on
// 127.0.0.1 (python3's pyftpdlib).

#include "test_platform.h"

#include "interpreter/value_resolver.h"
#include "plugins/system_readings.h"
#include "ui/window_side.h"

#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qoz::testing {
namespace {

using namespace Qt::StringLiterals;

class ExtensionObjects : public ::testing::Test {
protected:
    ExtensionObjects() : side(true)
    {
        runTime = std::make_unique<qoz::engine::RunTime>(platform, &side);
        engine = &runTime->engine();
        engine->launch.LaunchMode = interpreter::LaunchModes::File;
        engine->launch.MainFileName = u"test.qoz"_s;
        engine->launch.workingFolder = folder.path();
        // One run that the later programs go on in, so an object keeps what
        // was set on it.
        engine->Run(QString(), 0, QString(), false);
        engine->launch.workingFolder = folder.path();
    }
    ~ExtensionObjects() override { engine->DoStop(); }

    void run(const QString& program) { engine->Run(program, 0, QString(), true); }
    QString value(const QString& text) { return interpreter::ResolveValue(engine->context(), text); }
    QString path(const QString& name) const { return folder.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // The numbers of the messages reported so far, and forgets them.
    QList<int> reported()
    {
        QList<int> numbers;
        static const QRegularExpression number(u"エラー番号(\\d+)"_s);
        for (const QString& text : platform.errors()) numbers.append(number.match(text).captured(1).toInt());
        platform.boxes.clear();
        return numbers;
    }

    QTemporaryDir folder;
    RecordingPlatform platform;
    ui::WindowSide side;
    std::unique_ptr<qoz::engine::RunTime> runTime;
    interpreter::Engine* engine = nullptr;
};

TEST_F(ExtensionObjects, FileInformationReadsTheNamedFileAfreshInTheProgramsFolder)
{
    write(u"a.txt"_s, "123456789");
    QFile file(path(u"a.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDateTime modified(QDate(2021, 3, 4), QTime(5, 6, 7));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();

    run(u"ファイル情報のファイル名は、「a.txt」"_s);
    EXPECT_EQ(value(u"ファイル情報のファイル名"_s), u"a.txt"_s);
    EXPECT_EQ(value(u"ファイル情報のサイズ"_s), u"9"_s);
    EXPECT_EQ(value(u"ファイル情報の更新日時"_s), u"2021/03/04 5:06:07"_s);
    EXPECT_EQ(value(u"ファイル情報の種類"_s), u"ファイル"_s);
    EXPECT_EQ(value(u"ファイル情報の存在"_s), u"1"_s);
    EXPECT_EQ(value(u"ファイル情報の属性"_s), u"0"_s);

    // Each read looks again: the file changed since the name was given.
    write(u"a.txt"_s, "12");
    ::chmod(path(u"a.txt"_s).toLocal8Bit().constData(), 0444);
    EXPECT_EQ(value(u"ファイル情報のサイズ"_s), u"2"_s);
    EXPECT_EQ(value(u"ファイル情報の属性"_s), u"1"_s);  // read-only, as ファイル属性 numbers it
    run(u"ファイル情報の属性は、0"_s);
    EXPECT_TRUE(QFileInfo(path(u"a.txt"_s)).isWritable());

    ASSERT_TRUE(QDir(folder.path()).mkdir(u"sub"_s));
    run(u"ファイル情報のファイル名は、「sub」"_s);
    EXPECT_EQ(value(u"ファイル情報の種類"_s), u"フォルダ"_s);
    EXPECT_EQ(value(u"ファイル情報の属性"_s), u"16"_s);
    EXPECT_EQ(value(u"ファイル情報のサイズ"_s), QString());

    run(u"ファイル情報のファイル名は、「none.txt」"_s);
    EXPECT_EQ(value(u"ファイル情報の存在"_s), u"0"_s);
    EXPECT_EQ(value(u"ファイル情報の更新日時"_s), QString());
    EXPECT_TRUE(reported().isEmpty());
}

TEST(SystemReadings, ProcTextsGiveTheSharesAndBytesTheyHold)
{
    using plugins::ParseProcStat;
    // user nice system idle iowait irq softirq steal guest guest_nice: the
    // second reading adds 30 busy ticks (user, system, irq, steal) and 70
    // idle or waiting ones; the guest columns are in user already.
    const auto before = ParseProcStat("cpu  100 0 50 800 50 0 0 0 40 0\ncpu0 1 2 3 4\n");
    const auto after = ParseProcStat("cpu  110 0 60 850 70 5 0 5 99 0\n");
    EXPECT_EQ(plugins::BusyPercent(before, after), 30);
    EXPECT_EQ(plugins::BusyPercent(after, after), 0);  // no time between them
    EXPECT_FALSE(ParseProcStat("intr 1 2 3\n").valid);

    const plugins::MemoryReading memory = plugins::ParseMemInfo(
        "MemTotal:        4000 kB\nMemFree:          500 kB\nMemAvailable:    1000 kB\n"
        "SwapTotal:       2048 kB\nSwapFree:        1024 kB\n");
    EXPECT_EQ(memory.total, 4000u * 1024);
    EXPECT_EQ(memory.available, 1000u * 1024);  // what could be had, not merely the free pages
    EXPECT_EQ(memory.swapTotal, 2048u * 1024);
    EXPECT_EQ(memory.swapFree, 1024u * 1024);
    EXPECT_EQ(plugins::UsedPercent(memory), 75);
    // An old kernel without MemAvailable: the free pages stand for it.
    EXPECT_EQ(plugins::ParseMemInfo("MemTotal: 100 kB\nMemFree: 40 kB\n").available, 40u * 1024);

    const plugins::CpuDescription cpu = plugins::ParseCpuInfo(
        "processor\t: 0\nmodel name\t: Test CPU\ncpu MHz\t\t: 2400.6\n\n"
        "processor\t: 1\nmodel name\t: Test CPU\ncpu MHz\t\t: 800.0\n");
    EXPECT_EQ(cpu.processors, 2);
    EXPECT_EQ(cpu.model, u"Test CPU"_s);
    EXPECT_DOUBLE_EQ(cpu.megahertz, 2400.6);
}

// A /proc file read here, without the run time's parser.
QString procText(const char* name)
{
    QFile file(QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// "MemTotal:  16318480 kB" in bytes.
QString meminfoBytes(const QString& text, const QString& key)
{
    const QRegularExpression line(u"^"_s + key + u":\\s+(\\d+) kB$"_s, QRegularExpression::MultilineOption);
    return QString::number(line.match(text).captured(1).toULongLong() * 1024);
}

TEST_F(ExtensionObjects, CpuAndMemorySayWhatProcSays)
{
    const QString cpuinfo = procText("/proc/cpuinfo");
    static const QRegularExpression processorLine(u"^processor\\s*:"_s, QRegularExpression::MultilineOption);
    const qsizetype processors = cpuinfo.count(processorLine);
    ASSERT_GT(processors, 0);
    EXPECT_EQ(value(u"ＣＰＵの数"_s), QString::number(processors));
    const QRegularExpression model(u"^model name\\s*:\\s*(.*)$"_s, QRegularExpression::MultilineOption);
    EXPECT_EQ(value(u"ＣＰＵの名前"_s), model.match(cpuinfo).captured(1).trimmed());
    // Both reads sample /proc/stat: the first briefly, the second since the first.
    for (int i = 0; i < 2; ++i) {
        bool number = false;
        const int busy = value(u"ＣＰＵの使用率"_s).toInt(&number);
        EXPECT_TRUE(number);
        EXPECT_GE(busy, 0);
        EXPECT_LE(busy, 100);
    }

    const QString meminfo = procText("/proc/meminfo");
    EXPECT_EQ(value(u"メモリの合計サイズ"_s), meminfoBytes(meminfo, u"MemTotal"_s));
    EXPECT_EQ(value(u"メモリのスワップ合計サイズ"_s), meminfoBytes(meminfo, u"SwapTotal"_s));
    bool number = false;
    const qulonglong available = value(u"メモリの空き容量"_s).toULongLong(&number);
    EXPECT_TRUE(number);
    EXPECT_LE(available, meminfoBytes(meminfo, u"MemTotal"_s).toULongLong());
    const int used = value(u"メモリの使用率"_s).toInt(&number);
    EXPECT_TRUE(number);
    EXPECT_GE(used, 0);
    EXPECT_LE(used, 100);
    // Read only: an assignment is no property of the object.
    run(u"メモリの合計サイズは、5"_s);
    EXPECT_EQ(reported(), QList<int>{102});
}

TEST_F(ExtensionObjects, ByteBufferGoesThroughFilesAndChecksEveryPosition)
{
    write(u"in.bin"_s, QByteArray("\x00\x01\xff", 3));
    run(u"バイナリ操作の「in.bin」を開く"_s);
    EXPECT_EQ(value(u"バイナリ操作のサイズ"_s), u"3"_s);
    EXPECT_EQ(value(u"バイナリ操作のバイト（3）"_s), u"255"_s);
    EXPECT_EQ(value(u"バイナリ操作の内容"_s), u"0,1,255"_s);
    run(u"Ｎ＝1\r\nバイナリ操作のバイト（Ｎ）は、200\r\nバイナリ操作のサイズは、5\r\nバイナリ操作の「out.bin」を保存"_s);
    EXPECT_EQ(read(u"out.bin"_s), QByteArray("\xc8\x01\xff\x00\x00", 5));
    EXPECT_TRUE(reported().isEmpty());

    // Outside the buffer, a byte that is no byte, a list with one: reported,
    // and the buffer stays as it was.
    struct Case {
        const char16_t* statement;
        int message;
    };
    const Case cases[] = {
        {u"Ａ＝バイナリ操作のバイト（0）", 31},
        {u"Ａ＝バイナリ操作のバイト（6）", 31},
        {u"バイナリ操作のバイト（6）は、1", 31},
        {u"バイナリ操作のバイト（1）は、256", 90},
        {u"バイナリ操作の内容は、「1,2,300」", 90},
        {u"バイナリ操作のサイズは、-1", 31},
        {u"バイナリ操作の「missing.bin」を開く", 201},
    };
    for (const Case& c : cases) {
        run(QString::fromUtf16(c.statement));
        EXPECT_EQ(reported(), QList<int>{c.message}) << QString::fromUtf16(c.statement).toStdString();
        EXPECT_EQ(value(u"バイナリ操作の内容"_s), u"200,1,255,0,0"_s) << QString::fromUtf16(c.statement).toStdString();
    }

    // A named pipe is never read: it would wait for a writer for ever.
    ASSERT_EQ(::mkfifo(path(u"pipe"_s).toLocal8Bit().constData(), 0600), 0);
    run(u"バイナリ操作の「pipe」を開く"_s);
    EXPECT_EQ(reported(), QList<int>{210});

    run(u"バイナリ操作の内容は、「7、8」\r\nバイナリ操作の「out.bin」を保存\r\nバイナリ操作をクリア"_s);
    EXPECT_EQ(read(u"out.bin"_s), QByteArray("\x07\x08", 2));
    EXPECT_EQ(value(u"バイナリ操作のサイズ"_s), u"0"_s);
    EXPECT_TRUE(reported().isEmpty());
}

TEST_F(ExtensionObjects, MouseCursorMovesWhereThePlatformLetsItAndHidesOverTheProgram)
{
    // The offscreen platform keeps the position it is given, as X11 moves
    // the pointer there.
    run(u"マウスカーソルの位置は、30,40"_s);
    EXPECT_EQ(QCursor::pos(), QPoint(30, 40));
    EXPECT_EQ(value(u"マウスカーソルの位置"_s), u"30,40"_s);
    run(u"マウスカーソルの横は、7"_s);
    EXPECT_EQ(value(u"マウスカーソルの位置"_s), u"7,40"_s);
    EXPECT_EQ(value(u"マウスカーソルの縦"_s), u"40"_s);

    EXPECT_EQ(value(u"マウスカーソルの表示"_s), u"1"_s);
    run(u"マウスカーソルの表示は、0"_s);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    run(u"マウスカーソルの表示は、0"_s);  // hidden once, shown by one showing
    run(u"マウスカーソルの表示は、1"_s);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // A pointer left hidden shows again when the next run starts.
    run(u"マウスカーソルの表示は、0"_s);
    engine->Run(u"Ａ＝1"_s, 0, QString(), false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(reported().isEmpty());
}

TEST_F(ExtensionObjects, TheOtherExtensionNamesAreNoPluginHere)
{
    run(u"メールのサーバは、「x」"_s);
    EXPECT_EQ(reported(), QList<int>{606});
}

// An FTP server on 127.0.0.1 serving `root` to the user "user" with the
// password "secret", for as long as the test lasts.
class FtpServer {
public:
    explicit FtpServer(const QString& root)
    {
        const QString script = uR"(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
authorizer = DummyAuthorizer()
authorizer.add_user("user", "secret", sys.argv[1], perm="elradfmw")
FTPHandler.authorizer = authorizer
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print(server.address[1], flush=True)
server.serve_forever(timeout=0.2)
)"_s;
        process_.start(u"/usr/bin/python3"_s, {u"-c"_s, script, root});
        if (process_.waitForReadyRead(10000)) port = process_.readLine().trimmed().toInt();
    }
    ~FtpServer()
    {
        process_.kill();
        process_.waitForFinished(5000);
    }
    QString error() { return QString::fromUtf8(process_.readAllStandardError()); }

    int port = 0;

private:
    QProcess process_;
};

// A port of 127.0.0.1 where nothing listens (one just given back).
int closedPort()
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

TEST_F(ExtensionObjects, FtpDownloadsAndUploadsWithTheAccountItKeeps)
{
    QTemporaryDir served;
    ASSERT_TRUE(QDir(served.path()).mkpath(u"pub"_s));
    ASSERT_TRUE(QDir(served.path()).mkpath(u"in"_s));
    const auto put = [&](const QString& name, const QByteArray& bytes) {
        QFile file(served.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    put(u"pub/a.txt"_s, "remote a");
    put(u"pub/b.txt"_s, "remote b");
    FtpServer server(served.path());
    if (server.port == 0) GTEST_SKIP() << "no FTP server (python3-pyftpdlib): " << server.error().toStdString();
    const QString port = QString::number(server.port);

    run(u"ＦＴＰのホストは、「127.0.0.1」\r\nＦＴＰのユーザーは、「user」\r\nＦＴＰのパスワードは、「secret」"_s);
    // The password is never read back.
    EXPECT_EQ(value(u"ＦＴＰのパスワード"_s), QString());
    EXPECT_EQ(value(u"ＦＴＰのユーザー"_s), u"user"_s);

    // An ftp:// address: the file lands in the file に names, in the
    // program's folder; that name holds for this download only.
    run(u"「ftp://127.0.0.1:"_s + port + u"/pub/a.txt」を「mine.txt」にダウンロード"_s);
    EXPECT_EQ(read(u"mine.txt"_s), "remote a");
    EXPECT_FALSE(QFile::exists(folder.filePath(u"a.txt"_s)));
    EXPECT_EQ(value(u"ＦＴＰの保存先"_s), QString());
    // A path on ホスト, read against リモートフォルダ, into ローカルフォルダ:
    // without a scheme an address is a web address, so the object is named.
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"got"_s));
    run(u"ＦＴＰのポートは、"_s + port
        + u"\r\nＦＴＰのリモートフォルダは、「pub」\r\nＦＴＰのローカルフォルダは、「got」\r\nＦＴＰの「b.txt」をダウンロード"_s);
    EXPECT_EQ(read(u"got/b.txt"_s), "remote b");
    // アップロード puts the local file into リモートフォルダ.
    write(u"up.txt"_s, "sent up");
    run(u"ＦＴＰのリモートフォルダは、「in」\r\n「up.txt」をアップロード"_s);
    QFile uploaded(served.filePath(u"in/up.txt"_s));
    ASSERT_TRUE(uploaded.open(QIODevice::ReadOnly));
    EXPECT_EQ(uploaded.readAll(), "sent up");
    EXPECT_TRUE(reported().isEmpty());

    // A file the server does not have: the old local file stays as it was.
    write(u"got/missing.txt"_s, "old");
    run(u"ＦＴＰのリモートフォルダは、「pub」\r\nＦＴＰの「missing.txt」をダウンロード"_s);
    EXPECT_EQ(reported(), QList<int>{703});
    EXPECT_EQ(read(u"got/missing.txt"_s), "old");
    // Into a folder the server does not have.
    run(u"ＦＴＰのリモートフォルダは、「nowhere」\r\n「up.txt」をアップロード"_s);
    EXPECT_EQ(reported(), QList<int>{702});
    // A wrong password is no connection; nor is a port where nothing listens.
    run(u"ＦＴＰのパスワードは、「wrong」\r\nＦＴＰのリモートフォルダは、「pub」\r\nＦＴＰの「b.txt」をダウンロード"_s);
    EXPECT_EQ(reported(), QList<int>{701});
    run(u"ＦＴＰのパスワードは、「secret」\r\nＦＴＰのポートは、"_s + QString::number(closedPort())
        + u"\r\nＦＴＰの「b.txt」をダウンロード\r\n「up.txt」をアップロード"_s);
    EXPECT_EQ(reported(), (QList<int>{701, 701}));
}

}  // namespace
}  // namespace qoz::testing
