#pragma once

#include <QString>
#include <QtGlobal>

namespace qoz::interpreter {

// The engine-wide values that setting statements change (色, 音色, テンポ,
// 処理状況, 設定ファイル ...) and that later commands read: the turtle and
// drawing commands take the pen colour and heading, music its instrument and
// tempo, picture saving the JPEG values, 設定 the setting file.
struct EngineSettings {
    // タイトル: the title of the main window and of messages.
    QString windowTitle = QStringLiteral("Qozita");
    quint32 penColour = 0;  // black
    float heading = 90.0f;  // degrees counter-clockwise from the x axis; 90 points up
    qint16 instrument = 1;
    qint16 tempo = 0;  // 0: the music command starts at 120
    bool jpegProgressive = false;
    qint16 jpegQuality = 0;  // 0: pictures are saved at 50
    QString settingFileName;
    qint32 mousePointer = 0;  // 99: the custom pointer of mouseCursorFile
    QString mouseCursorFile;
    // 処理状況: the procedure that hears of progress, and the last percentage
    // it was told (see interpreter/progress.h).
    QString progressProcedure;
    bool progressOn = false;
    int lastProgressPercent = 0;

    // What a new run starts with; the other values last for the process.
    void resetForRun()
    {
        windowTitle = QStringLiteral("Qozita");
        penColour = 0;
        heading = 90.0f;
        instrument = 1;
        progressProcedure.clear();
        progressOn = false;
    }
};

}  // namespace qoz::interpreter
