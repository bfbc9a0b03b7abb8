/*
 * Runs the engine as the servant of a host made of standard input and output, for shell-script
 * tests. Each input line is decoded into fields and dispatched by its first field through a fixed
 * table of calls on one Session. The engine's host events come back through HostTestDriver as
 * printed lines. Message and input boxes come through HostTestPlatform, which feeds them a queued
 * answer from a scratch file. When the run stops at a stop line or a pause, a "中断" notice
 * re-enters the same reading loop, so the script can inspect and resume the run before the notice
 * returns.
 */
#include "app/host_test_driver.h"

#include "engine/run_time.h"
#include "engine/qoz.h"
#include "interpreter/engine.h"
#include "interpreter/extensions.h"
#include "platform/message_box_style.h"
#include "ui/console_platform.h"
#include "ui/window_side.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace qoz::app {

namespace {

constexpr int ExitOk = 0;

void writeLine(const QString& line)
{
    // Each event is one line, flushed at once, so a script reading the output sees it before it
    // has to answer.
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

QString valueText(const QVariant& value)
{
    // A Bool prints as -1 or 0 and every integer type as plain decimal, so true prints "=-1". Any
    // other type goes through its text form with the field escapes applied.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return QString::number(value.toLongLong());
    default:
        return encodeHostTestText(value.toString());
    }
}

void printValue(const QVariant& value)
{
    writeLine(u'=' + valueText(value));
}

// Console mode, except that a box never reads the driver's own input: it
// reads the queued answer from a scratch file of its own, or meets its end
// and takes the default.
class HostTestPlatform : public ui::ConsolePlatform {
public:
    explicit HostTestPlatform(std::FILE* answers) : ConsolePlatform(stdout, stderr, answers), answers_(answers) {}

    void queueAnswer(const QString& answer) { queued_ = answer; }

    int messageBox(const QString& text, const QString& caption, int style, platform::BoxSource source) override
    {
        // Only a box that asks takes the answer; a plain message leaves it.
        if (platform::buttonsOfStyle(style).size() >= 2) loadAnswer();
        return ConsolePlatform::messageBox(text, caption, style, source);
    }
    bool inputBox(const QString& prompt, const QString& title, QString& text) override
    {
        loadAnswer();
        return ConsolePlatform::inputBox(prompt, title, text);
    }

private:
    // Empties the scratch file and, if an answer is queued, writes it as one line and rewinds so
    // the console platform reads it next. With nothing queued the file stays empty, and the box
    // meets its end and takes its default. If the truncation fails it returns early and the queued
    // answer stays for a later box.
    void loadAnswer()
    {
        std::rewind(answers_);
        if (::ftruncate(fileno(answers_), 0) != 0) return;
        if (queued_) {
            const QByteArray bytes = queued_->toUtf8() + '\n';
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), answers_);
            std::fflush(answers_);
            std::rewind(answers_);
            queued_.reset();  // used once
        }
    }

    std::FILE* answers_;
    std::optional<QString> queued_;
};

class HostTestDriver : public interpreter::HostInterface {
public:
    QString HostQuery(const QString& item) override
    {
        writeLine(u'?' + encodeHostTestText(item));
        // An item that no Reply named yields an empty string.
        return replies.value(item);
    }
    bool HostSet(const QString& item, const QString& asWritten, double, const QString&) override
    {
        writeLine(u'>' + encodeHostTestText(item) + u'|' + encodeHostTestText(asWritten));
        // True only for items that Unhandled named.
        return unhandled.contains(item);
    }
    bool HostNotify(const QString& item, const QString& text) override
    {
        writeLine(u'!' + encodeHostTestText(item) + u'|' + encodeHostTestText(text));
        // Stopped at a stop line or by a pause, the run waits for this host:
        // the next calls are read here, until one lets the run go on.
        if (item == u"中断" && whileStopped && qoz && qoz->isStopped()) whileStopped();
        return unhandled.contains(item);
    }

    // Answers for HostQuery, keyed by item and set by Reply; a later Reply for the same item
    // replaces the earlier one.
    QHash<QString, QString> replies;
    QSet<QString> unhandled;
    engine::Qoz* qoz = nullptr;
    // Set by runHostTest to a nested serving loop, which returns once the run leaves Paused or
    // DoStop is called.
    std::function<void()> whileStopped;
};

struct Session {
    engine::Qoz& qoz;
    HostTestDriver& driver;
    HostTestPlatform& platform;
    std::unique_ptr<QWidget> hostWindow;
    bool stopCalled = false;  // since the run stopped last
};

using Call = std::function<void(Session&, const QStringList&)>;

const std::map<QString, Call>& calls()
{
    // Built once on first use. Missing fields read as empty strings through QStringList::value,
    // and toInt on them gives 0.
    static const std::map<QString, Call> table{
        {QStringLiteral("Run"),
         [](Session& s, const QStringList& a) { printValue(s.qoz.Run(a.value(1), 0, QString(), false)); }},
        {QStringLiteral("RunFile"),
         [](Session& s, const QStringList& a) { printValue(s.qoz.RunFile(a.value(1), 0, false)); }},
        {QStringLiteral("RunComnd"), [](Session& s, const QStringList& a) { s.qoz.RunComnd(a.value(1)); }},
        {QStringLiteral("DoStop"),
         [](Session& s, const QStringList&) {
             // Marks the stop so that the nested loop of whileStopped ends even though the status
             // may still read Paused.
             s.stopCalled = true;
             s.qoz.DoStop();
         }},
        {QStringLiteral("DoPause"), [](Session& s, const QStringList&) { s.qoz.DoPause(); }},
        {QStringLiteral("GetStatus"), [](Session& s, const QStringList&) { printValue(qint32(s.qoz.GetStatus())); }},
        {QStringLiteral("GetFunc"), [](Session& s, const QStringList& a) { printValue(s.qoz.GetFunc(a.value(1))); }},
        {QStringLiteral("GetSetInfo"),
         [](Session& s, const QStringList& a) { printValue(s.qoz.GetSetInfo(a.value(1), a.value(2))); }},
        {QStringLiteral("GetForEditor"),
         [](Session& s, const QStringList& a) { printValue(s.qoz.GetForEditor(qint16(a.value(1).toInt()))); }},
        {QStringLiteral("GetErrLine"), [](Session& s, const QStringList&) { printValue(s.qoz.GetErrLine()); }},
        {QStringLiteral("GetErrWord"), [](Session& s, const QStringList&) { printValue(s.qoz.GetErrWord()); }},
        {QStringLiteral("SetObj"),
         [](Session& s, const QStringList& a) {
             // The host's window is never shown: the program's windows are
             // what a test looks at.
             if (a.value(1) == u"1") {
                 if (!s.hostWindow) s.hostWindow = std::make_unique<QWidget>();
             } else {
                 s.hostWindow.reset();
             }
             s.qoz.SetObj(s.hostWindow.get());
         }},
        {QStringLiteral("SetDebugObj"),
         [](Session& s, const QStringList& a) { s.qoz.SetDebugObj(a.value(1) == u"1" ? &s.driver : nullptr); }},
        {QStringLiteral("SetStopLine"),
         [](Session& s, const QStringList& a) {
             QList<bool> lines;
             // One character per line and only '1' sets a stop, so "0101" sets the second and
             // fourth lines.
             for (QChar c : a.value(1)) lines.append(c == u'1');
             s.qoz.SetStopLine(lines);
         }},
        {QStringLiteral("ErrMessage"),
         [](Session& s, const QStringList& a) {
             s.qoz.ErrMessage(a.value(1), a.value(2).toInt(), a.value(3).toInt(), a.value(4));
         }},
        {QStringLiteral("Reply"),
         [](Session& s, const QStringList& a) { s.driver.replies.insert(a.value(1), a.value(2)); }},
        {QStringLiteral("Unhandled"), [](Session& s, const QStringList& a) { s.driver.unhandled.insert(a.value(1)); }},
        {QStringLiteral("Answer"), [](Session& s, const QStringList& a) { s.platform.queueAnswer(a.value(1)); }},
    };
    return table;
}

}  // namespace

QString decodeHostTestField(const QString& field)
{
    QString text;
    text.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        if (c != u'\\' || i + 1 == field.size()) {
            text += c;
            continue;
        }
        // Reached only when a backslash is not the last character; a trailing backslash is kept as
        // it is.
        const QChar e = field[++i];
        if (e == u't') {
            text += u'\t';
        } else if (e == u'r') {
            text += u'\r';
        } else if (e == u'n') {
            text += u'\n';
        } else if (e == u'u' && i + 4 < field.size()) {
            bool ok = false;
            const ushort code = field.mid(i + 1, 4).toUShort(&ok, 16);
            if (ok) {
                text += QChar(code);
                i += 4;
            } else {
                text += u"\\u";
            }
        } else {
            text += e;  // \\ and anything else: the character itself
        }
    }
    return text;
}

QString encodeHostTestText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\')
            out += u"\\\\";
        else if (c == u'\t')
            out += u"\\t";
        else if (c == u'\r')
            out += u"\\r";
        else if (c == u'\n')
            out += u"\\n";
        else if (c.unicode() < 0x20)
            out += QStringLiteral("\\u") + QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper();
        else
            out += c;
    }
    return out;
}

int runHostTest()
{
    // Scratch file that HostTestPlatform truncates and refills for each box that asks.
    std::FILE* answers = std::tmpfile();
    if (!answers) {
        std::fprintf(stderr, "qozlet: --host-test: no scratch file for the answers of boxes.\n");
        return 1;
    }
    // Unbuffered: a buffered stream would read an answer again after the
    // file was emptied (rewinding within its buffer keeps the old bytes).
    std::setvbuf(answers, nullptr, _IONBF, 0);
    HostTestPlatform platform(answers);
    ui::WindowSide windowSide(true);  // outlives the run time that reaches it
    engine::RunTime runTime(platform, &windowSide);
    engine::Qoz& qoz = runTime.qoz();
    HostTestDriver driver;
    qoz.setHostListener(&driver);
    Session session{qoz, driver, platform, nullptr};

    // The driver reads its own input, never the boxes.
    ui::ConsolePlatform input(stdout, stderr, stdin);
    // Serves calls until the input ends or `goOn` says no more.
    const auto serve = [&](const std::function<bool()>& goOn) {
        QString line;
        while (goOn() && input.readLine(line)) {
            if (line.isEmpty()) continue;
            // The line is split at TAB before the escapes are undone, so an escaped \t inside a
            // field never splits it.
            QStringList fields = line.split(u'\t');
            for (QString& field : fields) field = decodeHostTestField(field);
            const auto call = calls().find(fields.first());
            if (call == calls().end()) {
                std::fprintf(stderr, "qozlet: --host-test: no call named '%s'.\n", qPrintable(fields.first()));
                continue;
            }
            call->second(session, fields);
        }
    };
    // The engine whose isStopped HostNotify checks before entering the nested loop.
    driver.qoz = &qoz;
    driver.whileStopped = [&] {
        session.stopCalled = false;
        // Clearing stopCalled first makes the loop end only on a DoStop sent during this stop, not
        // on one from before.
        serve([&] { return qoz.GetStatus() == interpreter::EngineStates::Paused && !session.stopCalled; });
    };
    // The outer loop ends only when the input ends; a nested loop may also end there, after which
    // the outer one reads nothing more.
    serve([] { return true; });
    // Detached before the driver goes out of scope.
    qoz.setHostListener(nullptr);
    std::fclose(answers);
    return ExitOk;
}

}  // namespace qoz::app
