#pragma once

#include "language/statement_record.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// What the language core reaches outside itself: windows and controls, the
// graphics side of settings, plug-in objects, the desktop session and a host
// such as an editor. The executable installs the parts that exist with
// Engine::installExtensions; every part is optional, and without them the
// core behaves as if no window, plug-in or host were there.
class QObject;

namespace qoz::interpreter {

class HandlerContext;

// The properties of windows and controls.
class ObjectPropertyAccess {
public:
    virtual ~ObjectPropertyAccess() = default;
    // Reads "name" (for example ボタン1の内容) with an argument text; false
    // when the name is no object expression.
    virtual bool readProperty(HandlerContext& context, const QString& name, const QString& arguments,
                              QString& value) = 0;
    // Sets a property from the raw value text; false when the left side names
    // no object property (it is then a variable). Only the reference is
    // resolved to decide that, nothing is read.
    virtual bool writeProperty(HandlerContext& context, const QString& name, const QString& rawValue) = 0;
    // Whether a name stands for a window or control (the オブジェクト test of
    // conditions); nothing is read.
    virtual bool isObject(HandlerContext& context, const QString& name) = 0;
};

// Windows and controls made and shown by the core's own sentences.
class ObjectCreation {
public:
    virtual ~ObjectCreation() = default;
    // 作れ of anything but a folder or a shortcut: makes the window or
    // control `name` (registered as `alias` when that is not empty) and
    // reports what cannot be made.
    virtual void makeObject(HandlerContext& context, const QString& name, const QString& alias) = 0;
    // 表示 of a text as written: when it names a window (or one to be made),
    // shows it (modally for the styles モーダル and ダイアログ) and returns
    // true; otherwise false, and the text is a message.
    virtual bool showWindow(HandlerContext& context, const QString& text, const QString& style) = 0;
    // A new run starts: the windows of the one before close, with every
    // name and reference. `hostWindow` is the window a host gave (SetObj):
    // it then stands for every window of the program and is never closed.
    virtual void resetObjects(QObject* hostWindow) = 0;
};

// The window and graphics side of the setting statements. Without it these
// settings keep only what the engine stores itself.
class GraphicsSettings {
public:
    virtual ~GraphicsSettings() = default;
    // 形: an empty file name brings back the built-in turtle pictures;
    // otherwise the evaluated picture file becomes the turtle's picture.
    virtual void setTurtleShape(HandlerContext& context, const QString& pictureFile) = 0;
    // 背景: the background colour of the current window.
    virtual void setBackgroundColour(HandlerContext& context, quint32 colour) = 0;
    // タイトル: the window and application title (already stored in the
    // engine's settings).
    virtual void setTitle(HandlerContext& context, const QString& title) = 0;
    // 位置: the value as written ("中央", or x and y).
    virtual void setTurtlePosition(HandlerContext& context, const QString& rawValue) = 0;
    // 場所: the value as written names the new drawing target.
    virtual void setDrawingTarget(HandlerContext& context, const QString& rawValue) = 0;
    // 向き: EngineSettings::heading has changed; the turtle is redrawn.
    virtual void headingChanged(HandlerContext& context) = 0;
    // 太さ: the line width of the drawing target.
    virtual void setLineWidth(HandlerContext& context, double width) = 0;
    // マウスカーソル: EngineSettings::mousePointer (and mouseCursorFile for 99)
    // have changed.
    virtual void mousePointerChanged(HandlerContext& context) = 0;
    // 保存 of a picture: when `objectText` (the を argument as written) names
    // a window, a picture box or an image, its picture is written to `path`
    // and the answer is true; false leaves the argument to be saved as text.
    virtual bool savePicture(HandlerContext& context, const QString& objectText, const QString& path)
    {
        Q_UNUSED(context);
        Q_UNUSED(objectText);
        Q_UNUSED(path);
        return false;
    }
};

// Ending the desktop session: 終了 with ウィンドウズ powers off; 再起動,
// ログオフ, 強制終了 and スタンバイ restart, end the session or suspend.
enum class SessionEnd { PowerOff, Restart, LogOff, ForcedLogOff, Standby };

class SessionControl {
public:
    virtual ~SessionControl() = default;
    // Asks the system for the end; false when this run may not ask (a
    // console run) or the system refused.
    virtual bool endSession(SessionEnd kind) = 0;
};

// The desktop around the program: the clipboard, the screen, the pointer and
// the keyboard, other applications' windows, the fonts, and documents opened
// with the desktop's program for them. Without it the clipboard is empty and
// the screen has no size.
class DesktopAccess {
public:
    virtual ~DesktopAccess() = default;

    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString& text) = 0;
    // Hands a document (already checked to be no program) to the desktop's
    // program for it; `verb` is what the program asked to do with it ("" to
    // open). False when nothing took it.
    virtual bool openDocument(const QString& path, const QString& verb) = 0;
    // The primary screen's size in pixels (0 × 0 when there is none).
    virtual QSize screenSize() = 0;
    // The pointer on the screen in pixels.
    virtual QPoint pointerPosition() = 0;
    // Whether the key with this key number (13 Enter, 16 Shift, 17 Control,
    // 18 Alt, 37–40 the arrows, 48–57 and 65–90 the digits and letters,
    // 112–123 F1–F12 …) is held down now; false where that cannot be known.
    virtual bool isKeyDown(int keyNumber) = 0;
    // The title of the window that has the focus on the desktop.
    virtual QString activeWindowTitle() = 0;
    // The titles of the desktop's visible top-level windows that have one.
    virtual QStringList windowTitles() = 0;
    // The families of the fonts installed for the screen.
    virtual QStringList fontFamilies() = 0;

    // Activates the application whose top-level window has this title (the
    // same title first, else one beginning with it; letter case is not
    // minded). False when there is none or it could not be activated.
    virtual bool activateWindowTitled(const QString& title)
    {
        Q_UNUSED(title);
        return false;
    }
    // Activates a window of the application with this process id.
    virtual bool activateProcess(qint64 processId)
    {
        Q_UNUSED(processId);
        return false;
    }
    // Sends keystrokes written in 入力's notation (+ Shift, ^ Ctrl, % Alt,
    // ~ Enter, {TAB}, {F5}, {LEFT 3} …) to the active window without waiting
    // for them to be read. False when the text is not in the notation or
    // there is no window to send them to.
    virtual bool sendKeys(const QString& keys)
    {
        Q_UNUSED(keys);
        return false;
    }
};

// Media played by 再生 and its fellows: sound, MIDI, MP3 and video files,
// audio CDs, and the MCI command strings of 命令 に MCI. Without it these
// commands do nothing and 命令 に MCI answers empty.
class MediaPlayback {
public:
    virtual ~MediaPlayback() = default;
    // 再生 (repeat false) and リピート再生 (repeat true); the statement's
    // を, で, の, ドライブ and トラック are the handler's to read.
    virtual void play(HandlerContext& context, language::StatementRecord& record, bool repeat) = 0;
    // 一時停止: pauses the medium, or resumes one paused.
    virtual void togglePause(HandlerContext& context) = 0;
    // 再開: plays on.
    virtual void resume(HandlerContext& context) = 0;
    // 停止: stops and closes the medium.
    virtual void stop(HandlerContext& context) = 0;
    // 命令 に MCI: the reply to one command string.
    virtual QString commandString(HandlerContext& context, const QString& command) = 0;
    // Called before a statement while MediaState::repeating is set: a
    // medium that has ended starts again.
    virtual void replay(HandlerContext& context) = 0;
    // The run has ended: every device it opened closes.
    virtual void closeAll() = 0;
};

// A plug-in or extension object: a library plug-in, a control plug-in, or
// one of the run time's own extension objects. Each request may be left to
// the run time (a standard property of the object's host, the command of
// that name); a plug-in that cannot answer at all leaves it too.
class PluginObject {
public:
    virtual ~PluginObject() = default;
    // Offers a command with its を argument as written; true when the object
    // leaves it to the run time.
    virtual bool RunCmd(const QString& verb, const QString& argument) = 0;
    // A property written: the value evaluated, its number and the text as
    // written. True when the object leaves it to the run time.
    virtual bool SetData(const QString& item, const QString& value, double number, const QString& plain)
    {
        Q_UNUSED(item);
        Q_UNUSED(value);
        Q_UNUSED(number);
        Q_UNUSED(plain);
        return true;
    }
    // A property read; nothing when the object leaves it to the run time.
    virtual std::optional<QString> GetData(const QString& item)
    {
        Q_UNUSED(item);
        return std::nullopt;
    }
    // The run time has applied a property the object left to it, or run a
    // command on it: a control draws again.
    virtual void Refresh() {}
    // A function of the object with its parameters as written; nothing when
    // the object has no such function.
    virtual std::optional<QString> RunFunc(const QString& name, const QString& parameters)
    {
        Q_UNUSED(name);
        Q_UNUSED(parameters);
        return std::nullopt;
    }
};

// A host such as an editor that runs programs through the engine and is told
// about what happens in them. The engine calls it synchronously on its own
// thread; a handler may call the engine back (the Qoz facade refuses to
// replace the program that is running).
class HostInterface {
public:
    virtual ~HostInterface() = default;

    // Asks the host for the value of its property `item` (a program reads
    // 呼び出し元の…; the error routine asks for the answer to a message).
    virtual QString HostQuery(const QString& item) = 0;
    // A program sets the host's property `item`: the value as written, as a
    // number and evaluated. Returns true when the host leaves it unhandled.
    virtual bool HostSet(const QString& item, const QString& asWritten, double number, const QString& evaluated) = 0;
    // Tells the host about an event; returns true when the host leaves it
    // unhandled (its not-handled flag).
    virtual bool HostNotify(const QString& item, const QString& text) = 0;
};

// The one way from the core to everything above it. Each part defaults to
// none.
class Extensions {
public:
    virtual ~Extensions() = default;

    virtual ObjectPropertyAccess* objects() { return nullptr; }
    virtual ObjectCreation* creation() { return nullptr; }
    virtual GraphicsSettings* graphics() { return nullptr; }
    virtual SessionControl* session() { return nullptr; }
    virtual DesktopAccess* desktop() { return nullptr; }
    virtual MediaPlayback* media() { return nullptr; }
    // A plug-in or extension object named `owner`, or nullptr. The pronouns
    // "その…"/"この…" are only read as such when the owner came from a "の".
    virtual PluginObject* findPluginObject(HandlerContext& context, const QString& owner, bool fromQualification)
    {
        Q_UNUSED(context);
        Q_UNUSED(owner);
        Q_UNUSED(fromQualification);
        return nullptr;
    }
    // A sentence no table knows, offered to the objects outside the core (a
    // web-browser control's 中止, 更新, 検索, ホーム); true when one ran it.
    virtual bool runObjectCommand(language::StatementRecord& record, HandlerContext& context)
    {
        Q_UNUSED(record);
        Q_UNUSED(context);
        return false;
    }
    // 表示 with a に target (タスクトレイに「…」を表示) offered to the objects
    // outside the core; true when one showed it.
    virtual bool showOnTarget(language::StatementRecord& record, HandlerContext& context)
    {
        Q_UNUSED(record);
        Q_UNUSED(context);
        return false;
    }
    // The run has ended: what lives only as long as a run (the task-tray
    // icon, a menu being defined) goes; windows stay for a host to look at.
    virtual void runEnded() {}
};

}  // namespace qoz::interpreter
