#pragma once

#include <QString>
#include <QtGlobal>

namespace qoz::engine {

struct HandlerContext;

// The engine-wide values that setting statements change (色, 音色, テンポ,
// 処理状況, 設定ファイル ...) and that later commands read: the turtle and
// drawing commands take the pen colour and heading, music its instrument and
// tempo, picture saving the JPEG values, 設定 the setting file.
struct EngineSettings {
    quint32 penColour = 0;          // black
    float heading = 90.0f;          // degrees counter-clockwise from the x axis; 90 points up
    qint16 instrument = 1;
    qint16 tempo = 0;               // 0: the music command starts at 120
    bool jpegProgressive = false;
    qint16 jpegQuality = 0;         // 0: pictures are saved at 50
    QString settingFileName;
    qint32 mousePointer = 0;        // 99: the custom pointer of mouseCursorFile
    QString mouseCursorFile;
    // 処理状況: the procedure that hears of progress, and the last percentage
    // it was told (see interpreter/progress.h).
    QString progressProcedure;
    bool progressOn = false;
    int lastProgressPercent = 0;

    // What a new run starts with; the other values last for the process.
    void resetForRun()
    {
        penColour = 0;
        heading = 90.0f;
        instrument = 1;
        progressProcedure.clear();
        progressOn = false;
    }
};

// The window and graphics side of the setting statements. The turtle,
// drawing and window subsystems live outside the language core; the one that
// owns the main window installs itself on the engine (Engine::graphics).
// Without it these settings keep only what the engine stores itself.
class GraphicsSettings {
public:
    virtual ~GraphicsSettings() = default;
    // 形: an empty file name brings back the built-in turtle pictures;
    // otherwise the evaluated picture file becomes the turtle's picture.
    virtual void setTurtleShape(HandlerContext& context, const QString& pictureFile) = 0;
    // 背景: the background colour of the current window.
    virtual void setBackgroundColour(HandlerContext& context, quint32 colour) = 0;
    // タイトル: the window and application title (already stored as
    // Engine::windowTitle).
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
};

}  // namespace qoz::engine
