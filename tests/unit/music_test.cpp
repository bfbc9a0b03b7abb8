// 演奏 on the silent MIDI output with the capture log: the exact messages a
// score sends, and when, on the log's own clock.

#include "private_user_folders.h"
#include "test_platform.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace qoz::testing {
namespace {

using namespace Qt::StringLiterals;

// How far a message may lie from its time on the log's clock: the player
// works in rounds of 10 ms.
// The sanitizer build runs several times slower on a machine shared with
// other tests, so a round can come late there by far more than the 10 ms
// rounds of playback; the order of the messages is checked the same.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 Tolerance = 250;
#else
constexpr qint64 Tolerance = 30;
#endif

// An environment variable set (or removed) for as long as the object lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<QByteArray>& value) : name_(name)
    {
        if (qEnvironmentVariableIsSet(name)) saved_ = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedVariable()
    {
        if (saved_)
            qputenv(name_, *saved_);
        else
            qunsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<QByteArray> saved_;
};

// Stops the run after so many rounds of waiting: a test that would never
// end fails instead of hanging, and a test can stop a score on purpose.
class StoppingPlatform : public RecordingPlatform {
public:
    void waitForEvents(int milliseconds) override
    {
        RecordingPlatform::waitForEvents(milliseconds);
        if (waited == stopAfter && engine) engine->DoStop();
    }
    int stopAfter = 1000;
    interpreter::Engine* engine = nullptr;
};

struct LogLine {
    qint64 time = 0;
    QString message;  // "SS D1 D2"
};

struct MusicFixture {
    explicit MusicFixture(std::optional<QByteArray> port = std::nullopt)
        : log(logFolder.filePath(u"midi.log"_s)),
          logVariable("QOZLET_MIDI_LOG", log.toLocal8Bit()),
          portVariable("QOZLET_MIDI_PORT", port),
          deviceVariable("QOZLET_MIDI_DEVICE", QByteArray("null"))
    {
        runTime = std::make_unique<qoz::engine::RunTime>(platform);
        engine = &runTime->engine();
        engine->launch.LaunchMode = interpreter::LaunchModes::File;
        platform.engine = engine;
    }

    void run(const QString& program) { engine->Run(program, 0, QString(), false); }

    QList<LogLine> lines() const
    {
        QList<LogLine> result;
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly)) return result;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.isEmpty()) continue;
            const qsizetype blank = line.indexOf(' ');
            result.append({line.left(blank).toLongLong(), QString::fromLatin1(line.mid(blank + 1))});
        }
        return result;
    }

    QStringList messages() const
    {
        QStringList result;
        for (const LogLine& line : lines()) result.append(line.message);
        return result;
    }

    PrivateUserFolders folders;
    QTemporaryDir logFolder;
    QString log;
    ScopedVariable logVariable;
    ScopedVariable portVariable;
    ScopedVariable deviceVariable;
    StoppingPlatform platform;
    std::unique_ptr<qoz::engine::RunTime> runTime;
    interpreter::Engine* engine = nullptr;
};

// A message expected at a time after the first one, in milliseconds.
struct Expected {
    qint64 at;
    const char* message;
};

struct ScoreCase {
    const char16_t* what;
    const char16_t* score;
    std::vector<Expected> expected;
};

// At テンポ 300 a quarter note lasts 200 ms.
TEST(MusicCommand, ScoresSendTheirMessagesInOrderAndOnTime)
{
    const ScoreCase cases[] = {
        {u"quarter notes",
         u"ド レ ミ",
         {{0, "C0 01 00"},
          {0, "90 3C 7F"},
          {200, "80 3C 00"},
          {200, "90 3E 7F"},
          {400, "80 3E 00"},
          {400, "90 40 7F"},
          {600, "80 40 00"}}},
        {u"lengths, a default length, a dot and a tie",
         u"ソ8 ラ ド4. レ4＾8",
         {{0, "C0 01 00"},
          {0, "90 43 7F"},
          {100, "80 43 00"},
          {100, "90 45 7F"},
          {200, "80 45 00"},
          {200, "90 3C 7F"},
          {500, "80 3C 00"},
          {500, "90 3E 7F"},
          {800, "80 3E 00"}}},
        {u"octaves, sharp and flat",
         u"上 ド16 下 下 ド＃ シｂ ドｂ",
         {{0, "C0 01 00"},
          {0, "90 48 7F"},
          {50, "80 48 00"},
          {50, "90 31 7F"},
          {100, "80 31 00"},
          {100, "90 3A 7F"},
          {150, "80 3A 00"},
          {150, "90 2F 7F"},
          {200, "80 2F 00"}}},
        {u"volume clamped, instrument of the part, channel",
         u"音量200 ド16 音量-5 ＃300 ＠3 レ16 音量64 ＠111 ミ16",
         {{0, "C0 01 00"},
          {0, "90 3C 7F"},
          {50, "80 3C 00"},
          {50, "C0 2C 00"},
          {50, "93 3E 00"},
          {100, "83 3E 00"},
          {100, "9F 40 40"},
          {150, "8F 40 00"}}},
        {u"a note beyond the keyboard is not sent, its time passes",
         u"上 上 上 上 上 上 ド8 下 下 下 下 下 下 レ8",
         {{0, "C0 01 00"}, {100, "90 3E 7F"}, {200, "80 3E 00"}}},
        {u"a rest ends with a note-off of note 0 on channel 0, whatever the part's channel",
         u"休み16 レ16 ド16,＠2 休み8",
         {{0, "C0 01 00"},
          {0, "C1 01 00"},
          {50, "80 00 00"},
          {50, "90 3E 7F"},
          {100, "80 3E 00"},
          {100, "80 00 00"},
          {100, "90 3C 7F"},
          {150, "80 3C 00"}}},
        {u"two parts on two channels; the part of most words decides the end",
         u"ド ド ド,ソ2",
         {{0, "C0 01 00"},
          {0, "C1 01 00"},
          {0, "90 3C 7F"},
          {0, "91 43 7F"},
          {200, "80 3C 00"},
          {200, "90 3C 7F"},
          {400, "80 3C 00"},
          {400, "81 43 00"},
          {400, "90 3C 7F"},
          {600, "80 3C 00"}}},
        {u"the end releases the notes of the other parts",
         u"ド16 レ16,ソ1",
         {{0, "C0 01 00"},
          {0, "C1 01 00"},
          {0, "90 3C 7F"},
          {0, "91 43 7F"},
          {50, "80 3C 00"},
          {50, "90 3E 7F"},
          {100, "80 3E 00"},
          {100, "81 43 00"}}},
        {u"a chord releases all its notes",
         u"（ド ミ ソ）8 レ16",
         {{0, "C0 01 00"},
          {0, "90 3C 7F"},
          {0, "90 40 7F"},
          {0, "90 43 7F"},
          {100, "80 3C 00"},
          {100, "80 40 00"},
          {100, "80 43 00"},
          {100, "90 3E 7F"},
          {150, "80 3E 00"}}},
        {u"a divided group: m words share its length m - 1 ways",
         u"｛ド レ ミ｝4 ファ16",
         {{0, "C0 01 00"},
          {0, "90 3C 7F"},
          {100, "80 3C 00"},
          {100, "90 3E 7F"},
          {200, "80 3E 00"},
          {200, "90 40 7F"},
          {300, "80 40 00"},
          {300, "90 41 7F"},
          {350, "80 41 00"}}},
        {u"a divided group of one word is that note with the group's length",
         u"｛ド｝8 レ16",
         {{0, "C0 01 00"}, {0, "90 3C 7F"}, {100, "80 3C 00"}, {100, "90 3E 7F"}, {150, "80 3E 00"}}},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.what).toStdString());
        MusicFixture f;
        f.run(u"テンポは、300\r\n「"_s + QString::fromUtf16(c.score) + u"」を演奏\r\n「後」を表示"_s);
        EXPECT_TRUE(f.platform.errors().isEmpty()) << f.platform.errors().join(u'|').toStdString();
        EXPECT_EQ(f.platform.shown(), QStringList{u"後"_s});
        const QList<LogLine> lines = f.lines();
        QStringList expectedMessages;
        for (const Expected& e : c.expected) expectedMessages.append(QString::fromLatin1(e.message));
        ASSERT_EQ(f.messages(), expectedMessages);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const qint64 at = lines[i].time - lines.first().time;
            EXPECT_NEAR(double(at), double(c.expected[size_t(i)].at), double(Tolerance))
                << "message " << i << ": " << lines[i].message.toStdString();
        }
    }
}

TEST(MusicCommand, AWholeScoreLastsTheSumOfItsLengths)
{
    MusicFixture f;
    // 200 + 100 + 100 + 300 + 100 + 400 + 200 ms at テンポ 300.
    f.run(u"テンポ＝300\r\n「ド4 レ8 ミ8 ファ4. ソ8 ラ2 休み4 シ4」を演奏"_s);
    const QList<LogLine> lines = f.lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last().message, u"80 47 00"_s);
    EXPECT_NEAR(double(lines.last().time - lines.first().time), 1600.0, double(Tolerance));
}

TEST(MusicCommand, InstrumentAndTempoSettingsApplyToLaterScores)
{
    MusicFixture f;
    EXPECT_EQ(f.engine->settings.tempo, 0);
    // Without a tempo the music starts at 120 and keeps it: a 32nd lasts 62.5 ms.
    f.run(u"「ド32」を演奏"_s);
    EXPECT_EQ(f.engine->settings.tempo, 120);
    QList<LogLine> lines = f.lines();
    ASSERT_EQ(f.messages(), (QStringList{u"C0 01 00"_s, u"90 3C 7F"_s, u"80 3C 00"_s}));
    EXPECT_NEAR(double(lines[2].time - lines[1].time), 62.5, double(Tolerance));

    // The output stays open: the second score's lines follow the first's.
    f.run(u"音色は、20\r\nテンポは、600\r\n「ド,レ」を演奏"_s);
    lines = f.lines().mid(3);
    ASSERT_EQ(f.messages().mid(3),
              (QStringList{u"C0 14 00"_s, u"C1 14 00"_s, u"90 3C 7F"_s, u"91 3E 7F"_s, u"80 3C 00"_s, u"81 3E 00"_s}));
    EXPECT_NEAR(double(lines.last().time - lines.first().time), 100.0, double(Tolerance));
}

TEST(MusicCommand, AllSeventeenPartsSendChannelMessages)
{
    MusicFixture f;
    QStringList parts;
    for (int i = 0; i < 17; ++i) parts.append(u"ド32"_s);
    f.run(u"テンポ＝300\r\n「"_s + parts.join(u',') + u"」を演奏"_s);
    const QStringList messages = f.messages();
    ASSERT_EQ(messages.size(), 17 * 3);
    for (const QString& message : messages) {
        const int status = message.left(2).toInt(nullptr, 16);
        EXPECT_TRUE(status >= 0x80 && status < 0xF0) << message.toStdString();
    }
    // The 17th part wraps round to channel 0.
    EXPECT_EQ(messages[16], u"C0 01 00"_s);
    EXPECT_EQ(messages.count(u"90 3C 7F"_s), 2);
}

TEST(MusicCommand, StoppingTheRunReleasesEverySoundingNote)
{
    MusicFixture f;
    f.platform.stopAfter = 5;
    f.run(u"テンポ＝120\r\n「ド1,（ミ ソ）1」を演奏\r\n「後」を表示"_s);
    const QList<LogLine> lines = f.lines();
    ASSERT_EQ(f.messages(),
              (QStringList{u"C0 01 00"_s,
                           u"C1 01 00"_s,
                           u"90 3C 7F"_s,
                           u"91 40 7F"_s,
                           u"91 43 7F"_s,
                           u"80 3C 00"_s,
                           u"81 40 00"_s,
                           u"81 43 00"_s}));
    // Released on the stop, long before the whole notes' two seconds.
    EXPECT_LT(lines.last().time - lines.first().time, 1500);
    EXPECT_EQ(f.platform.waited, 5);
    EXPECT_TRUE(f.platform.shown().isEmpty());
}

TEST(MusicCommand, MistakesAreReportedAndTheMusicGoesOn)
{
    struct MistakeCase {
        const char16_t* score;
        const char16_t* report;
        QStringList messages;
    };
    const MistakeCase cases[] = {
        // After a missing bracket the words play as plain notes.
        {u"（ド ミ16",
         u"）がありません。\n（ド",
         {u"C0 01 00"_s, u"90 3C 7F"_s, u"80 3C 00"_s, u"90 40 7F"_s, u"80 40 00"_s}},
        {u"｛ド ミ16",
         u"｝がありません。\n｛ド",
         {u"C0 01 00"_s, u"90 3C 7F"_s, u"80 3C 00"_s, u"90 40 7F"_s, u"80 40 00"_s}},
        {u"ホ16 ド16", u"正しくない音階が入力されています。\nホ16", {u"C0 01 00"_s, u"90 3C 7F"_s, u"80 3C 00"_s}},
    };
    for (const MistakeCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.score).toStdString());
        MusicFixture f;
        f.run(u"テンポ＝600\r\n「"_s + QString::fromUtf16(c.score) + u"」を演奏\r\n「後」を表示"_s);
        ASSERT_EQ(f.platform.errors().size(), 1);
        QString report = f.platform.errors().first();
        report.replace(u"\r\n"_s, u"\n"_s);
        EXPECT_TRUE(report.startsWith(QString::fromUtf16(c.report))) << report.toStdString();
        EXPECT_EQ(f.platform.boxes.first().style & 0xF0, 0x40);  // the information icon
        EXPECT_EQ(f.messages(), c.messages);
        EXPECT_EQ(f.platform.shown(), QStringList{u"後"_s});
    }
}

// Brackets opened inside each other by the hundred thousand: a bracket
// nothing closes is told once for its word, and chords and groups nest 32
// deep at most; the score goes on after either.
TEST(MusicCommand, RunawayBracketsAreToldOnceAndNestingIsBounded)
{
    struct NestingCase {
        const char* what;
        QString score;
        QString report;  // the start of the one message; "" for none
        QStringList messages;
    };
    const QStringList lowC = {u"C0 01 00"_s, u"90 3C 7F"_s, u"80 3C 00"_s};
    const NestingCase cases[] = {
        {"unclosed chords", QString(200000, u'（') + u"ド16"_s, u"）がありません。\n（（（"_s, lowC},
        {"unclosed groups", QString(150000, u'｛') + u"ド16"_s, u"｝がありません。\n｛｛｛"_s, lowC},
        {"closed groups, too deep",
         QString(150000, u'｛') + u"レ｝16 ド16"_s,
         u"（ と ｛ の入れ子が深すぎるため"_s,
         lowC},
        // The innermost chords are left out; the closing word still sounds.
        {"closed chords, too deep",
         QString(5000, u'（') + u"ド レ）16 ド16"_s,
         u"（ と ｛ の入れ子が深すぎるため"_s,
         {u"C0 01 00"_s, u"90 3E 7F"_s, u"80 3E 00"_s, u"90 3C 7F"_s, u"80 3C 00"_s}},
        // Within the bound, brackets closed by one word make one chord.
        {"chords within the bound",
         QString(32, u'（') + u"ド ミ）16"_s,
         {},
         {u"C0 01 00"_s, u"90 3C 7F"_s, u"90 40 7F"_s, u"80 3C 00"_s, u"80 40 00"_s}},
    };
    for (const NestingCase& c : cases) {
        SCOPED_TRACE(c.what);
        MusicFixture f;
        f.run(u"テンポ＝600\r\n「"_s + c.score + u"」を演奏\r\n「後」を表示"_s);
        const QStringList errors = f.platform.errors();
        if (c.report.isEmpty()) {
            EXPECT_EQ(errors, QStringList());
        } else {
            ASSERT_EQ(errors.size(), 1);
            QString report = errors.first();
            report.replace(u"\r\n"_s, u"\n"_s);
            EXPECT_TRUE(report.startsWith(c.report)) << report.left(200).toStdString();
            // The word is told by its start, not by all of it.
            EXPECT_LT(report.size(), 300);
        }
        EXPECT_EQ(f.messages(), c.messages);
        EXPECT_EQ(f.platform.shown(), QStringList{u"後"_s});
    }
}

TEST(MusicCommand, APortThatCannotBeReachedIsReportedAndNothingPlays)
{
    MusicFixture f(QByteArray("no-such-client-of-qozlet:0"));
    f.run(u"「ド」を演奏\r\n「後」を表示"_s);
    EXPECT_EQ(f.engine->reports.errorState.number, 499);
    EXPECT_TRUE(f.messages().isEmpty());
    EXPECT_EQ(f.platform.shown(), QStringList{u"後"_s});
}

TEST(MusicCommand, AnEmptyScorePlaysNothing)
{
    MusicFixture f;
    f.run(u"「　」を演奏\r\n「後」を表示"_s);
    EXPECT_TRUE(f.messages().isEmpty());
    EXPECT_EQ(f.platform.shown(), QStringList{u"後"_s});
}

}  // namespace
}  // namespace qoz::testing
