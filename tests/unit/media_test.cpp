// The media a program plays, headless: a console run has no audio output
// and plays MIDI on the silent device, so state words, positions, repeats
// and the MIDI messages (through the capture log) are what a user with
// sound would see. MP3 files are made at test time with lame.

#include "midi_files.h"
#include "test_platform.h"

#include "interpreter/protection.h"
#include "interpreter/value_resolver.h"
#include "media/mci_commands.h"
#include "media/mp3_information.h"
#include "media/video_picture.h"
#include "objects/object_side.h"
#include "midi/midi_out.h"
#include "ui/window_side.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace qoz::testing {
namespace {

using namespace Qt::StringLiterals;

// A longer song for watching it play: 2 s at 120 a minute, note 60 then 64.
QByteArray twoSecondSong()
{
    const QByteArray conductor = TrackChunk({{0, NameEvent("Two")}, {0, TempoEvent(500000)}});
    const QByteArray notes = TrackChunk({{0, Bytes({0xC0, 0x05})},
                                         {0, Bytes({0x90, 60, 100})},
                                         {960, Bytes({0x80, 60, 0})},
                                         {0, Bytes({0x90, 64, 100})},
                                         {960, Bytes({0x80, 64, 0})}});
    return HeaderChunk(1, 2, 480) + conductor + notes;
}

// Has a window open as far as 待機 knows, waits for real, and stops the run
// once `stopAt` on the clock has passed or after `stopAfter` waits.
class WaitingPlatform : public RecordingPlatform {
public:
    void waitForEvents(int milliseconds) override
    {
        RecordingPlatform::waitForEvents(milliseconds);
        QThread::msleep(ulong(milliseconds));
        if (engine && (midi::MidiClockMilliseconds() >= stopAt || waited == stopAfter))
            engine->flow.StopFlag = true;
    }
    qint64 stopAt = std::numeric_limits<qint64>::max();
    int stopAfter = -1;  // or after so many waits
    interpreter::Engine* engine = nullptr;
};

class Media : public ::testing::Test {
protected:
    Media() : side(true)
    {
        qputenv("QOZLET_MIDI_DEVICE", "null");
        qputenv("QOZLET_MIDI_LOG", folder.filePath(u"midi.log"_s).toLocal8Bit());
        runTime = std::make_unique<qoz::engine::RunTime>(platform, &side);
        engine = &runTime->engine();
        engine->launch.LaunchMode = interpreter::LaunchModes::File;
        engine->launch.MainFileName = u"test.qoz"_s;
        engine->launch.workingFolder = folder.path();
        // A run that stays open: the later programs go on in it, as a
        // host's statements do, so what they play is still playing.
        engine->Run(QString(), 0, QString(), false);
        engine->launch.workingFolder = folder.path();
    }
    ~Media() override
    {
        engine->DoStop();
        qunsetenv("QOZLET_MIDI_LOG");
    }

    void run(const QString& program) { engine->Run(program, 0, QString(), true); }
    QString value(const QString& text) { return interpreter::ResolveValue(engine->context(), text); }
    double number(const QString& text) { return value(text).toDouble(); }
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }
    QStringList logged()
    {
        QFile file(folder.filePath(u"midi.log"_s));
        file.open(QIODevice::ReadOnly);
        QStringList messages;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty()) messages.append(QString::fromLatin1(line.mid(line.indexOf(' ') + 1)));
        return messages;
    }
    // Waits (at most 5 s) until the capture log holds `message` so many times.
    void waitForLogged(const QString& message, qsizetype count)
    {
        for (int i = 0; i < 500 && logged().count(message) < count; ++i) QThread::msleep(10);
    }
    void waitWhilePlaying(const QString& owner)
    {
        while (value(owner + u"の状態"_s) == u"再生中") QThread::msleep(10);
    }

    QTemporaryDir folder;
    WaitingPlatform platform;
    ui::WindowSide side;
    std::unique_ptr<qoz::engine::RunTime> runTime;
    interpreter::Engine* engine = nullptr;
};

TEST_F(Media, AMidiFilePlaysPausesAndTellsItsState)
{
    write(u"song.mid"_s, twoSecondSong());
    EXPECT_EQ(value(u"メディアの状態"_s), QString());  // nothing open
    const qint64 start = midi::MidiClockMilliseconds();
    run(u"「song.mid」を再生"_s);
    EXPECT_EQ(value(u"ＭＩＤＩの状態"_s), u"再生中"_s);
    EXPECT_EQ(value(u"メディアの状態"_s), u"再生中"_s);
    EXPECT_EQ(value(u"MIDIの長さ"_s), u"20"_s);  // tenths of a second
    EXPECT_EQ(value(u"ＭＩＤＩの時間"_s), u"00:02"_s);
    EXPECT_EQ(value(u"ＭＩＤＩのタイトル"_s), u"Two"_s);
    QThread::msleep(300);
    // In tenths of a second: at least the 300 ms waited, at most the time
    // since before it started.
    // The position is read before the clock: the two operands of one
    // comparison may be taken in either order.
    const double playedFor = number(u"ＭＩＤＩの位置"_s) * 100;
    EXPECT_GE(playedFor, 300);
    EXPECT_LE(playedFor, double(midi::MidiClockMilliseconds() - start));

    run(u"一時停止"_s);
    EXPECT_EQ(value(u"ＭＩＤＩの状態"_s), u"一時停止中"_s);
    const QString standing = value(u"ＭＩＤＩの位置"_s);
    QThread::msleep(100);
    EXPECT_EQ(value(u"ＭＩＤＩの位置"_s), standing);
    run(u"一時停止"_s);
    EXPECT_EQ(value(u"ＭＩＤＩの状態"_s), u"再生中"_s);

    // The position is set in tenths of a second: 15 is 1.5 s in.
    const qint64 set = midi::MidiClockMilliseconds();
    run(u"ＭＩＤＩの位置＝15"_s);
    const double setAt = number(u"ＭＩＤＩの位置"_s) * 100;
    EXPECT_GE(setAt, 1500);
    EXPECT_LE(setAt, 1500 + double(midi::MidiClockMilliseconds() - set));
    EXPECT_EQ(value(u"ＭＩＤＩの現在時間"_s), u"00:02"_s);  // 1.5 s rounds up
    // Past the end is the end.
    run(u"ＭＩＤＩの位置＝99999999999"_s);
    waitWhilePlaying(u"ＭＩＤＩ"_s);
    EXPECT_EQ(value(u"ＭＩＤＩの状態"_s), u"停止中"_s);
    EXPECT_EQ(value(u"ＭＩＤＩの位置"_s), u"20"_s);

    run(u"停止"_s);
    EXPECT_EQ(value(u"メディアの状態"_s), QString());
    run(u"一時停止\r\n再開"_s);  // nothing open: nothing happens
    EXPECT_EQ(value(u"メディアの状態"_s), QString());
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
    // Every note started was ended: on pause, on the seek, at the end.
    int sounding = 0;
    for (const QString& message : logged()) {
        if (message.startsWith(u"90") && !message.endsWith(u"00")) ++sounding;
        if (message.startsWith(u"80") || (message.startsWith(u"90") && message.endsWith(u"00"))) --sounding;
    }
    EXPECT_LE(sounding, 0);
}

TEST_F(Media, RepeatPlayStartsAgainBeforeTheNextStatement)
{
    write(u"short.mid"_s, TwoTempoSong());
    run(u"「short.mid」をリピート再生"_s);
    waitWhilePlaying(u"ＭＩＤＩ"_s);
    EXPECT_EQ(value(u"ＭＩＤＩの状態"_s), u"停止中"_s);  // no statement ran yet
    const qint64 replayed = midi::MidiClockMilliseconds();
    run(u"Ａ＝1"_s);
    EXPECT_EQ(value(u"ＭＩＤＩの状態"_s), u"再生中"_s);
    // It started again within this run: its position, read in tenths of a
    // second and rounded up to one, is no further than the time since.
    const double replayedFor = number(u"ＭＩＤＩの位置"_s) * 100;
    EXPECT_LE(replayedFor, double(midi::MidiClockMilliseconds() - replayed) + 100);
    waitForLogged(u"90 3C 64"_s, 2);
    EXPECT_EQ(logged().count(u"90 3C 64"_s), 2);

    // 再生 without repeat does not start again.
    run(u"「short.mid」を再生"_s);
    waitWhilePlaying(u"ＭＩＤＩ"_s);
    run(u"Ａ＝1"_s);
    EXPECT_EQ(value(u"ＭＩＤＩの状態"_s), u"停止中"_s);
}

TEST_F(Media, RepeatPlayStartsAgainWhileTheProgramWaits)
{
    write(u"short.mid"_s, TwoTempoSong());  // 750 ms
    platform.eventSources = true;
    platform.engine = engine;
    platform.stopAt = midi::MidiClockMilliseconds() + 1300;
    run(u"「short.mid」をリピート再生\r\n待機"_s);
    // Started once by リピート再生 and again by the wait after it ended.
    EXPECT_EQ(logged().count(u"90 3C 64"_s), 2);
}

TEST_F(Media, TheEndOfTheRunClosesEveryDevice)
{
    write(u"song.mid"_s, twoSecondSong());
    run(u"「song.mid」を再生\r\n「open song.mid alias bgm」をＭＣＩに命令\r\n「play bgm」をＭＣＩに命令"_s);
    EXPECT_EQ(value(u"ＭＩＤＩの状態"_s), u"再生中"_s);
    waitForLogged(u"90 3C 64"_s, 2);
    engine->Run(QString(), 0, QString(), false);
    EXPECT_EQ(value(u"メディアの状態"_s), QString());
    EXPECT_EQ(side.media()->commandString(engine->context(), u"status bgm mode"_s), QString());
    // Both sequencers released their note when they closed.
    EXPECT_EQ(logged().count(u"80 3C 00"_s), 2);
}

TEST_F(Media, CommandStringsReplyAndRefuseWhatWritesFiles)
{
    write(u"song.mid"_s, twoSecondSong());
    const QString path = folder.filePath(u"song.mid"_s);
    struct Case {
        QString command;
        QString reply;
        bool error;
    };
    const Case cases[] = {
        {u"open \""_s + path + u"\" type sequencer alias bgm"_s, QString(), false},
        {u"open \""_s + path + u"\" alias BGM"_s, QString(), true},  // the alias is taken
        {u"status bgm length"_s, u"2000"_s, false},
        {u"status bgm mode"_s, u"stopped"_s, false},
        {u"seek bgm to 1200"_s, QString(), false},
        {u"status bgm position"_s, u"1200"_s, false},
        {u"seek bgm to 5000"_s, QString(), true},
        {u"play bgm from 3000"_s, QString(), true},
        {u"set bgm time format milliseconds"_s, QString(), false},
        {u"status bgm time format"_s, u"milliseconds"_s, false},
        {u"play bgm"_s, QString(), false},
        {u"status bgm mode"_s, u"playing"_s, false},
        {u"pause bgm"_s, QString(), false},
        {u"status bgm mode"_s, u"paused"_s, false},
        {u"resume bgm"_s, QString(), false},
        {u"stop bgm"_s, QString(), false},
        {u"status bgm mode"_s, u"stopped"_s, false},
        {u"status bgm colour"_s, QString(), true},
        {u"record bgm"_s, QString(), true},
        {u"save bgm \"/tmp/x.mid\""_s, QString(), true},
        {u"delete bgm from 1 to 2"_s, QString(), true},
        {u"cut bgm"_s, QString(), true},
        {u"copy bgm"_s, QString(), true},
        {u"paste bgm"_s, QString(), true},
        {u"capture bgm as \"x.bmp\""_s, QString(), true},
        {u"open new type waveaudio alias rec"_s, QString(), true},
        {u"sysinfo all quantity"_s, QString(), true},
        {u"play bgm from 1500 wait"_s, QString(), false},  // returns when played to the end
        {u"status bgm position"_s, u"2000"_s, false},
        {u"close bgm"_s, QString(), false},
        {u"status bgm mode"_s, QString(), true},
        {u"open \"missing.mid\" alias gone"_s, QString(), true},
        {u"open cdaudio"_s, QString(), true},  // no drive here
    };
    for (const Case& c : cases) {
        platform.boxes.clear();
        engine->values.ResultRegister = u"before"_s;
        engine->values.ResultRegister = side.media()->commandString(engine->context(), c.command);
        EXPECT_EQ(engine->values.ResultRegister.text(), c.reply) << c.command.toStdString();
        EXPECT_EQ(platform.errors().size(), c.error ? 1 : 0) << c.command.toStdString();
        if (c.error && !platform.errors().isEmpty()) {
            EXPECT_TRUE(platform.errors().front().contains(u"エラー番号499"_s))
                << platform.errors().front().toStdString();
        }
    }
    // Through 命令: the reply is the result.
    run(u"「open \""_s + path + u"\" alias x」をＭＣＩに命令\r\n「status x length」を「MCI」に命令"_s);
    EXPECT_EQ(value(u"それ"_s), u"2000"_s);
    run(u"「Ｂ＝「実行」」をＱｏｚに命令"_s);
    EXPECT_EQ(value(u"Ｂ"_s), u"実行"_s);
}

TEST_F(Media, MessagesOfMissingFilesUnknownPropertiesAndNoDrive)
{
    run(u"「missing.mid」を再生"_s);
    ASSERT_EQ(platform.errors().size(), 1);
    EXPECT_TRUE(platform.errors()[0].startsWith(folder.filePath(u"missing.mid"_s) + u"が見つかりません。"_s))
        << platform.errors()[0].toStdString();
    platform.boxes.clear();
    write(u"song.mid"_s, twoSecondSong());
    run(u"「song.mid」を再生"_s);
    EXPECT_EQ(value(u"ＭＩＤＩの色"_s), QString());
    EXPECT_EQ(value(u"ＣＤの色"_s), u"True"_s);
    run(u"ＣＤを再生"_s);
    ASSERT_EQ(platform.errors().size(), 3);
    EXPECT_TRUE(platform.errors()[0].startsWith(u"色と言う設定項目は、ありません。"_s));
    EXPECT_TRUE(platform.errors()[2].contains(u"エラー番号499"_s));
    // The medium before was stopped by the new start, which failed.
    EXPECT_EQ(value(u"メディアの状態"_s), QString());
}

TEST_F(Media, ARepeatingWaveWaitsForItsLengthAndEndsOnAStopRequest)
{
    // 0.4 s of 8 kHz mono
    auto le = [](quint32 v, int size) {
        QByteArray b;
        for (int i = 0; i < size; ++i) b.append(char((v >> (8 * i)) & 0xFF));
        return b;
    };
    const QByteArray data(3200, '\x80');
    const QByteArray body = "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) + le(8000, 4) + le(1, 2)
                            + le(8, 2) + "data" + le(quint32(data.size()), 4) + data;
    write(u"beep.wav"_s, "RIFF" + le(quint32(body.size()), 4) + body);
    const qint64 start = midi::MidiClockMilliseconds();
    run(u"「beep.wav」をリピート再生"_s);
    EXPECT_GE(midi::MidiClockMilliseconds() - start, 400);
    const int slices = platform.waited;
    EXPECT_GE(slices, 1);                              // window messages ran while it waited
    EXPECT_EQ(value(u"メディアの状態"_s), QString());  // a wave is no medium
    // Played without repeat, it does not wait at all.
    run(u"「beep.wav」を再生"_s);
    EXPECT_EQ(platform.waited, slices);
    // A stop request of the run (here after the second slice) ends the wait
    // at once.
    platform.waited = 0;
    platform.engine = engine;
    platform.stopAfter = 2;
    run(u"「beep.wav」をリピート再生"_s);
    EXPECT_EQ(platform.waited, 2);
    EXPECT_TRUE(platform.errors().isEmpty());
}

TEST_F(Media, AFileThatIsNoVideoIsToldAndLeavesNothingBehind)
{
    write(u"clip.mp4"_s, "not really a video");
    run(u"ウィンドウ2を作れ\r\n「clip.mp4」をウィンドウ2で再生"_s);
    ASSERT_EQ(platform.errors().size(), 1);
    EXPECT_TRUE(platform.errors()[0].startsWith(u"MCIでエラーが発生しました。"_s))
        << platform.errors()[0].toStdString();
    objects::ProgramObject* window = side.objectSide().registry().findObject(
        engine->context(), u"ウィンドウ2"_s, true, false);
    ASSERT_TRUE(window && window->widget);
    EXPECT_TRUE(window->widget->findChildren<media::VideoPicture*>().isEmpty());
    EXPECT_EQ(value(u"メディアの状態"_s), QString());
}

// A 2-second video of 160 × 120 (Theora in Ogg, no sound), made by
// GStreamer's command-line tool.
QString makeVideo(const QTemporaryDir& folder)
{
    const QString launcher = QStandardPaths::findExecutable(u"gst-launch-1.0"_s);
    if (launcher.isEmpty()) return QString();
    const QString video = folder.filePath(u"clip.ogv"_s);
    QProcess process;
    process.start(launcher,
                  {u"-q"_s,
                   u"videotestsrc"_s,
                   u"num-buffers=30"_s,
                   u"!"_s,
                   u"video/x-raw,width=160,height=120,framerate=15/1"_s,
                   u"!"_s,
                   u"theoraenc"_s,
                   u"!"_s,
                   u"oggmux"_s,
                   u"!"_s,
                   u"filesink"_s,
                   u"location="_s + video});
    process.waitForFinished(60000);
    return process.exitCode() == 0 && QFileInfo(video).size() > 0 ? video : QString();
}

// Lets the player's signals arrive until `done` holds (at most 10 s).
bool waitWithEvents(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return done();
}

TEST_F(Media, ARealVideoPlaysToItsEndAndTakesItsPlace)
{
    if (makeVideo(folder).isEmpty()) GTEST_SKIP() << "gst-launch-1.0 is not installed";
    auto widgetOf = [this](const QString& name) {
        objects::ProgramObject* object = side.objectSide().registry().findObject(engine->context(), name, true, false);
        return object ? object->widget.data() : nullptr;
    };
    auto videoIn = [](QWidget* parent) { return parent ? parent->findChild<media::VideoPicture*>() : nullptr; };

    // A picture box that sizes itself takes the video's size; its border stays around it.
    run(u"ピクチャー1を作れ\r\nピクチャー1の枠＝1\r\n「clip.ogv」をピクチャー1で再生"_s);
    QWidget* box = widgetOf(u"ピクチャー1"_s);
    ASSERT_TRUE(box);
    const QSize border = box->size() - box->contentsRect().size();
    EXPECT_EQ(value(u"ビデオの状態"_s), u"再生中"_s);
    EXPECT_EQ(box->size(), QSize(160, 120) + border);  // known once the file is open
    ASSERT_TRUE(videoIn(box));
    EXPECT_EQ(videoIn(box)->geometry(), box->contentsRect());
    // A frame is decoded and shown.
    ASSERT_TRUE(waitWithEvents([&] { return videoIn(box)->hasFrame(); }));
    // What the box shows is the video: the test pattern's second bar is
    // yellow, where the box itself is white.
    const QColor bar = box->grab().toImage().pixelColor(box->contentsRect().topLeft() + QPoint(34, 40));
    EXPECT_TRUE(bar.red() > 150 && bar.green() > 150 && bar.blue() < 100) << bar.name().toStdString();
    run(u"「where qozmedia source」をＭＣＩに命令"_s);
    EXPECT_EQ(value(u"それ"_s), u"0 0 160 120"_s);
    EXPECT_EQ(value(u"ビデオの長さ"_s), u"2"_s);
    EXPECT_EQ(value(u"ビデオの時間"_s), u"00:02"_s);
    // It plays to its end on its own clock.
    ASSERT_TRUE(waitWithEvents([&] { return value(u"ビデオの状態"_s) == u"停止中"; }));
    EXPECT_GE(number(u"メディアの位置"_s), 1.5);

    // A picture box that keeps its size is filled; a window shows the
    // video in its own size at its top left.
    run(u"ピクチャー2を作れ\r\nピクチャー2の自動調整＝オフ\r\nピクチャー2の幅＝50\r\nピクチャー2の高さ＝40\r\n"
        u"「clip.ogv」をピクチャー2で再生"_s);
    QWidget* keeping = widgetOf(u"ピクチャー2"_s);
    ASSERT_TRUE(keeping && videoIn(keeping));
    ASSERT_TRUE(waitWithEvents([&] { return videoIn(keeping)->hasFrame(); }));
    EXPECT_EQ(keeping->size(), QSize(50, 40));
    EXPECT_EQ(videoIn(keeping)->geometry(), keeping->contentsRect());
    EXPECT_FALSE(videoIn(box));  // the earlier medium was closed

    run(u"ウィンドウ2を作れ\r\n「clip.ogv」をウィンドウ2で再生"_s);
    QWidget* window = widgetOf(u"ウィンドウ2"_s);
    ASSERT_TRUE(window && videoIn(window));
    EXPECT_EQ(videoIn(window)->geometry(), QRect(0, 0, 160, 120));
    // A place the program gives stays once the frames come.
    run(u"「put qozmedia window at 1 2 30 40」をＭＣＩに命令"_s);
    EXPECT_EQ(videoIn(window)->geometry(), QRect(1, 2, 30, 40));
    ASSERT_TRUE(waitWithEvents([&] { return videoIn(window)->hasFrame(); }));
    EXPECT_EQ(videoIn(window)->geometry(), QRect(1, 2, 30, 40));
    // The position written moves the video, which keeps playing from there.
    run(u"ビデオの位置＝1"_s);
    EXPECT_EQ(value(u"ビデオの状態"_s), u"再生中"_s);
    EXPECT_GE(number(u"ビデオの位置"_s), 1);
    run(u"停止"_s);
    EXPECT_FALSE(videoIn(window));

    // The picture box may go while its video plays (a program deletes it):
    // the video plays on without a picture until it is stopped.
    run(u"ピクチャー3を作れ\r\n「clip.ogv」をピクチャー3で再生"_s);
    QWidget* going = widgetOf(u"ピクチャー3"_s);
    ASSERT_TRUE(videoIn(going));
    delete going;
    QElapsedTimer clock;
    clock.start();
    waitWithEvents([&] { return clock.elapsed() > 500; });
    EXPECT_EQ(value(u"ビデオの状態"_s), u"再生中"_s);
    run(u"停止"_s);
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

// A 2-second MP3 file with a tag, made by lame; none without it.
QString makeMp3(const QTemporaryDir& folder)
{
    const QString lame = QStandardPaths::findExecutable(u"lame"_s);
    if (lame.isEmpty()) return QString();
    auto le = [](quint32 v, int size) {
        QByteArray b;
        for (int i = 0; i < size; ++i) b.append(char((v >> (8 * i)) & 0xFF));
        return b;
    };
    QByteArray data;
    for (int i = 0; i < 2 * 22050; ++i) data += le(quint32(qint16(8000 * ((i / 25) % 2 ? 1 : -1))), 2);
    const QByteArray body = "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(22050, 4) + le(44100, 4) + le(2, 2)
                            + le(16, 2) + "data" + le(quint32(data.size()), 4) + data;
    QFile wave(folder.filePath(u"tone.wav"_s));
    wave.open(QIODevice::WriteOnly);
    wave.write("RIFF" + le(quint32(body.size()), 4) + body);
    wave.close();
    const QString mp3 = folder.filePath(u"tone.mp3"_s);
    QProcess process;
    process.start(lame,
                  {u"--quiet"_s,
                   u"-b"_s,
                   u"32"_s,
                   u"--tt"_s,
                   u"Tone"_s,
                   u"--ta"_s,
                   u"Tester"_s,
                   u"--tl"_s,
                   u"Album"_s,
                   u"--ty"_s,
                   u"2020"_s,
                   u"--add-id3v2"_s,
                   wave.fileName(),
                   mp3});
    process.waitForFinished(60000);
    return process.exitCode() == 0 && QFile::exists(mp3) ? mp3 : QString();
}

TEST_F(Media, AnMp3FilesInformationIsReadAndItsTagWrittenWhenAllowed)
{
    const QString mp3 = makeMp3(folder);
    if (mp3.isEmpty()) GTEST_SKIP() << "lame is not installed";
    run(u"ＭＰ３のファイル名＝「tone.mp3」"_s);
    EXPECT_EQ(value(u"ＭＰ３のファイル名"_s), mp3);
    EXPECT_EQ(value(u"ＭＰ３のタイトル"_s), u"Tone"_s);
    EXPECT_EQ(value(u"ＭＰ３のアーティスト"_s), u"Tester"_s);
    EXPECT_EQ(value(u"ＭＰ３のアルバム"_s), u"Album"_s);
    EXPECT_EQ(value(u"ＭＰ３のサンプルレート"_s), u"22050"_s);
    EXPECT_EQ(value(u"ＭＰ３のビットレート"_s), u"32"_s);
    EXPECT_EQ(value(u"ＭＰ３のスピーカ"_s), u"モノラル"_s);
    EXPECT_EQ(value(u"ＭＰ３の秒"_s), u"2"_s);
    EXPECT_EQ(value(u"ＭＰ３の時間"_s), u"00:02"_s);
    EXPECT_EQ(value(u"ＭＰ３の状態"_s), QString());  // opened, not played

    run(u"ＭＰ３のタイトル＝「新しい曲」\r\nＭＰ３のリリース年＝1999"_s);
    std::optional<media::Mp3Information> read = media::ReadMp3Information(mp3);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->title, u"新しい曲"_s);
    EXPECT_EQ(read->year, 1999);
    EXPECT_EQ(read->artist, u"Tester"_s);

    // Protected against writing files, the tag stays as it is.
    interpreter::ApplyProtectionText(u"110"_s, engine->launch.ProtectionFlags);
    run(u"ＭＰ３のタイトル＝「書けない」"_s);
    ASSERT_EQ(platform.errors().size(), 1);
    EXPECT_TRUE(isProtectionRefusal(platform.errors()[0], u"ＭＰ３のタイトル"_s)) << platform.errors()[0].toStdString();
    EXPECT_EQ(media::ReadMp3Information(mp3)->title, u"新しい曲"_s);
}

TEST_F(Media, AnMp3FilePlaysOnTheClockWithoutAnAudioOutput)
{
    if (makeMp3(folder).isEmpty()) GTEST_SKIP() << "lame is not installed";
    run(u"「tone.mp3」を再生"_s);
    EXPECT_EQ(value(u"ＭＰ３の状態"_s), u"再生中"_s);
    EXPECT_EQ(value(u"メディアの長さ"_s), u"2"_s);
    run(u"一時停止"_s);
    EXPECT_EQ(value(u"メディアの状態"_s), u"一時停止中"_s);
    run(u"再開\r\nＭＰ３の位置＝1"_s);
    EXPECT_EQ(value(u"ＭＰ３の位置"_s), u"1"_s);
    run(u"一時停止\r\nＭＰ３の位置＝0"_s);  // a paused file stays paused where it was set
    EXPECT_EQ(value(u"ＭＰ３の状態"_s), u"一時停止中"_s);
    EXPECT_EQ(value(u"ＭＰ３の位置"_s), u"0"_s);
    run(u"ＭＰ３のボリューム＝50\r\nＭＰ３のボリューム右＝300"_s);
    EXPECT_EQ(value(u"ＭＰ３のボリューム左"_s), u"50"_s);
    EXPECT_EQ(value(u"ＭＰ３のボリューム右"_s), u"100"_s);
    run(u"ＭＰ３のモード＝1"_s);
    EXPECT_EQ(value(u"ＭＰ３のレート"_s), u"12000"_s);
    run(u"ＭＰ３のレート＝5"_s);  // no output rate
    ASSERT_EQ(platform.errors().size(), 1);
    EXPECT_TRUE(platform.errors()[0].startsWith(u"MP3の設定を変更できませんでした。"_s));
}

TEST_F(Media, AnMp3FileThatIsNoneIsToldAndPlayedAnotherWay)
{
    write(u"broken.mp3"_s, QByteArray(64, 'x'));
    run(u"「broken.mp3」を再生"_s);
    // Told once: the player that cannot take it either says nothing more.
    ASSERT_EQ(platform.errors().size(), 1) << platform.errors().join(u"|"_s).toStdString();
    EXPECT_TRUE(platform.errors()[0].startsWith(u"MP3再生エラー : 2"_s)) << platform.errors()[0].toStdString();
}

}  // namespace
}  // namespace qoz::testing
