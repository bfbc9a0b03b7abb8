// 実行形式, タイトル, コマンドライン, 選択されたファイル, 設定ファイル and
// the last error's エラーメッセージ, エラー番号, エラーファイル and エラー行:
// what the engine holds about its own run.

#include "functions/system_functions.h"

#include "interpreter/handler.h"
#include "language/list_text.h"
#include "language/number_text.h"

#include <QCoreApplication>
#include <QStringList>

namespace qoz::functions {

namespace {

// The launch form: an engine that no start-up made runs as a host's
// component; a host that debugs it is the editor.
void launchForm(interpreter::HandlerContext& context, const QString&, QString& result)
{
    switch (context.launch().LaunchMode) {
    case interpreter::LaunchModes::Hosted:
        result = QStringLiteral("エディタ");
        break;
    case interpreter::LaunchModes::File:
        result = QStringLiteral("Qozファイル");
        break;
    case interpreter::LaunchModes::Packed:
        result = QStringLiteral("実行ファイル");
        break;
    default:
        result = QStringLiteral("QozA");
        break;
    }
}

void title(interpreter::HandlerContext& context, const QString&, QString& result)
{
    result = context.settings().windowTitle;
}

void launchSetting(interpreter::HandlerContext& context, const QString&, QString& result)
{
    result = context.launch().CommandLineValue;
}

// The launch setting's file names: split at spaces outside double quotation
// marks, each losing one surrounding pair of them. Runs of spaces give no
// empty names.
void selectedFiles(interpreter::HandlerContext& context, const QString&, QString& result)
{
    const QString& text = context.launch().CommandLineValue;
    QStringList names;
    QString piece;
    bool quoted = false;
    const auto finish = [&] {
        if (piece.size() >= 2 && piece.startsWith(u'"') && piece.endsWith(u'"')) piece = piece.mid(1, piece.size() - 2);
        if (!piece.isEmpty()) names.append(piece);
        piece.clear();
    };
    for (const QChar c : text) {
        if (c == u'"') quoted = !quoted;
        if (c == u' ' && !quoted)
            finish();
        else
            piece += c;
    }
    finish();
    result = language::EscapedList(names);
}

// The language level this run time speaks, then its own build as one
// number (major × 10000 + minor × 100 + patch).
void engineVersion(interpreter::HandlerContext&, const QString&, QString& result)
{
    result = QStringLiteral("1.21.") + QString::number(QOZLET_BUILD_REVISION);
}

// When the run time's own executable was last changed.
void engineDate(interpreter::HandlerContext&, const QString&, QString& result)
{
    if (QCoreApplication::instance()) result = ChangeTimeText(QFileInfo(QCoreApplication::applicationFilePath()));
}

// "1" while a host marks the engine as running for it, or another instance
// of the same program runs.
void running(interpreter::HandlerContext& context, const QString&, QString& result)
{
    const interpreter::LaunchState& launch = context.launch();
    const bool others = launch.instance && launch.instance->othersRunning();
    result = (launch.runningFlag || others) ? QStringLiteral("1") : QStringLiteral("0");
}

// The last message received from another program (開始 通信).
void programMessage(interpreter::HandlerContext& context, const QString&, QString& result)
{
    result = context.communication().received;
}

void settingFile(interpreter::HandlerContext& context, const QString&, QString& result)
{
    result = context.settings().settingFileName;
}

void errorMessage(interpreter::HandlerContext& context, const QString&, QString& result)
{
    result = context.errorState().text;
}

void errorNumber(interpreter::HandlerContext& context, const QString&, QString& result)
{
    result = QString::number(context.errorState().number);
}

void errorFile(interpreter::HandlerContext& context, const QString&, QString& result)
{
    result = context.errorState().fileName;
}

void errorLine(interpreter::HandlerContext& context, const QString&, QString& result)
{
    result = QString::number(context.errorState().line);
}

}  // namespace

void registerEngineInformationFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"Qozのバージョン", &engineVersion},
        {u"Qozの最終更新日", &engineDate},
        {u"実行形式", &launchForm},
        {u"タイトル", &title},
        {u"コマンドライン", &launchSetting},
        {u"選択されたファイル", &selectedFiles},
        {u"起動中", &running},
        {u"プログラム間メッセージ", &programMessage},
        {u"設定ファイル", &settingFile},
        {u"エラーメッセージ", &errorMessage},
        {u"エラー番号", &errorNumber},
        {u"エラーファイル", &errorFile},
        {u"エラー行", &errorLine},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
