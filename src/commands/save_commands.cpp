#include "commands/save_commands.h"

#include "interpreter/engine.h"
#include "interpreter/message_reporting.h"
#include "interpreter/protection.h"
#include "interpreter/value_resolver.h"
#include "language/csv_text.h"
#include "language/encoding_words.h"
#include "language/list_text.h"
#include "language/number_text.h"
#include "language/particles.h"
#include "language/text_helpers.h"
#include "platform/codepage932.h"
#include "platform/message_box_style.h"
#include "platform/program_files.h"
#include "platform/text_codecs.h"

#include <QStringList>

namespace qoz::commands {

using namespace interpreter;
using runtime::Message;

namespace {

using language::BinaryWord;
using language::EucWord;
using language::JisWord;
using language::Utf8Word;

const QString NoLineBreakKind = QStringLiteral("改行しない");

const QString LineBreak = QStringLiteral("\r\n");
const QString LineWord = QStringLiteral("行目");

// The evaluated で argument in the form it is compared in.
QString kindWord(HandlerContext& context, const QString& kind)
{
    return language::EncodingWord(ResolveValue(context, kind));
}

bool isCsvPath(const QString& path)
{
    return path.endsWith(u".csv", Qt::CaseInsensitive);
}

// A comma list of decimal byte values (split as a table row). A value that
// is no number from 0 to 255 is reported, and nothing is to be written.
bool bytesOfByteList(Engine& engine, const QString& list, QByteArray& bytes)
{
    if (list.isEmpty()) return true;
    for (const QString& item : language::FoldListSeparators(list).split(u',')) {
        const QString trimmed = item.trimmed();
        const double value = language::IsNumericText(trimmed) ? language::TextToNumber(trimmed) : -1;
        if (value < 0 || value > 255 || value != qint64(value)) {
            ReportError(engine, Message::ByteListInvalid, platform::IconInformation);
            return false;
        }
        bytes.append(char(qint64(value)));
    }
    return true;
}

// A name that cannot hold a file is error 202 with the path; any other
// failure is error 203 with what went wrong, the path as its word.
void reportWriting(Engine& engine, platform::FileWriting outcome, const QString& path, const QString& description)
{
    switch (outcome) {
    case platform::FileWriting::Written:
        return;
    case platform::FileWriting::BadName:
        ReportError(engine, Message::FolderInvalidOrReadOnly, platform::IconError, path);
        return;
    case platform::FileWriting::Failed:
        ReportError(engine, Message::CannotSaveFile, platform::IconError, description, path);
        return;
    }
}

void writeWhole(Engine& engine, const QString& path, const QByteArray& bytes)
{
    QString description;
    reportWriting(engine, platform::writeWholeFile(engine.absolutePath(path), bytes, description), path, description);
}

void append(Engine& engine, const QString& path, const QByteArray& bytes)
{
    QString description;
    reportWriting(engine, platform::appendToFile(engine.absolutePath(path), bytes, description), path, description);
}

// 「text」を「file」に(で kind)保存: the whole file is replaced, a byte list
// included, so no tail of a longer old file survives.
void save(language::StatementRecord& record, HandlerContext& context)
{
    if (!ProtectionGate(context, ProtectionCategories::Files, record)) return;
    Engine& engine = *context.engine;
    QString kind = QStringLiteral("で");
    language::QueryParticles(record, {&kind});
    const QString path = ResolveValue(context, record.target);

    // A を argument naming a window, a picture box or an image saves its
    // picture instead.
    if (GraphicsSettings* graphics = engine.extensions().graphics())
        if (graphics->savePicture(context, record.object, path)) return;

    QString text = ResolveValue(context, record.object);
    if (isCsvPath(path)) text = language::TableToCsv(text);

    QByteArray bytes;
    if (kind.isEmpty()) {
        bytes = platform::toCodePage932(text);
    } else {
        kind = kindWord(context, kind);
        if (kind == EucWord) {
            bytes = platform::encodeEucJp(text);
        } else if (kind == JisWord) {
            bytes = platform::encodeIso2022Jp(text);
        } else if (kind == Utf8Word) {
            bytes = platform::encodeUtf8(text);
        } else if (kind == BinaryWord) {
            if (!bytesOfByteList(engine, text, bytes)) return;
        } else {
            return;  // an unknown kind writes nothing
        }
    }
    writeWhole(engine, path, bytes);
}

// The file's lines with `text` put after line `line` (counted from 1): on a
// line of its own, or, with an empty `separator`, at the end of that line.
// A file with fewer lines gets the text as a new last line. A final CR LF
// ends the last line; it opens no empty line of its own.
QString withTextAfterLine(const QString& content, int line, const QString& text, const QString& separator)
{
    if (content.isEmpty()) return text;
    QString body = content;
    if (body.endsWith(LineBreak)) body.chop(LineBreak.size());
    QStringList lines = body.split(LineBreak);
    if (lines.size() < line) {
        lines.last() += LineBreak + text;
    } else {
        lines[line - 1] += separator + text;
    }
    return lines.join(LineBreak);
}

void insertAfterLine(HandlerContext& context, const QString& path, const QString& linePhrase, const QString& text,
                     const QString& separator)
{
    Engine& engine = *context.engine;
    const QString number = ResolveValue(context, linePhrase.chopped(LineWord.size()));
    qint32 line = 0;
    language::ToInt32(language::TextToNumber(number), line);
    if (line <= 0) {
        ReportError(engine, Message::NoSuchRow, platform::IconWarning);
        return;
    }
    QByteArray old;
    // A missing file counts as empty; one that cannot be read (or is no
    // regular file, or too large to read) is not overwritten with what
    // little is known of it.
    const platform::FileReading read = platform::readWholeFile(engine.absolutePath(path), old);
    if (read != platform::FileReading::Read && read != platform::FileReading::NotFound) {
        ReportError(engine, Message::CannotSaveFile, platform::IconError, path, path);
        return;
    }
    const QString content = withTextAfterLine(platform::fromCodePage932(old), line, text, separator);
    writeWhole(engine, path, platform::toCodePage932(content));
}

// 「text」を「file」に追加保存 adds a line at the end; 「file」の n 行目 puts it
// after line n. で 改行しない adds no line break, で バイナリ adds bytes.
void appendSave(language::StatementRecord& record, HandlerContext& context)
{
    if (!ProtectionGate(context, ProtectionCategories::Files, record)) return;
    Engine& engine = *context.engine;
    QString kind = QStringLiteral("で");
    language::QueryParticles(record, {&kind});
    kind = kindWord(context, kind);
    QString text = ResolveValue(context, record.object);

    QString path;
    QString position;
    const int of = language::FindOutsideBrackets(record.target, u"の");
    if (of > 0) {
        path = ResolveValue(context, record.target.left(of - 1));
        position = record.target.mid(of);
    } else {
        path = ResolveValue(context, record.target);
    }
    if (isCsvPath(path)) text = language::UnescapeField(text);

    if (position.contains(LineWord)) {
        insertAfterLine(context, path, position, text, kind == NoLineBreakKind ? QString() : LineBreak);
        return;
    }
    QByteArray bytes;
    if (kind == BinaryWord) {
        if (!bytesOfByteList(engine, text, bytes)) return;
    } else {
        bytes = platform::toCodePage932(kind == NoLineBreakKind ? text : text + LineBreak);
    }
    append(engine, path, bytes);
}

}  // namespace

void registerSaveCommands(HandlerBindings& bindings)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"保存", &save},
        {u"追加保存", &appendSave},
    };
    bindings.add(Commands);
}

}  // namespace qoz::commands
