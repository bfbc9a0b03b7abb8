#include "commands/save_commands.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/protection.h"
#include "interpreter/value_resolver.h"
#include "language/csv_text.h"
#include "language/encoding_words.h"
#include "language/list_text.h"
#include "language/number_text.h"
#include "language/particles.h"
#include "language/text_helpers.h"
#include "text/codepage932.h"
#include "platform/message_box_style.h"
#include "text/program_files.h"
#include "text/text_codecs.h"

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
bool bytesOfByteList(HandlerContext& context, const QString& list, QByteArray& bytes)
{
    if (list.isEmpty()) return true;
    for (const QString& item : language::FoldListSeparators(list).split(u',')) {
        const QString trimmed = item.trimmed();
        const double value = language::IsNumericText(trimmed) ? language::TextToNumber(trimmed) : -1;
        if (value < 0 || value > 255 || value != qint64(value)) {
            ReportError(context, Message::ByteListInvalid, platform::IconInformation);
            return false;
        }
        bytes.append(char(qint64(value)));
    }
    return true;
}

// A name that cannot hold a file is error 202 with the path; any other
// failure is error 203 with what went wrong, the path as its word.
void reportWriting(HandlerContext& context, text::FileWriting outcome, const QString& path, const QString& description)
{
    switch (outcome) {
    case text::FileWriting::Written:
        return;
    case text::FileWriting::BadName:
        ReportError(context, Message::FolderInvalidOrReadOnly, platform::IconError, path);
        return;
    case text::FileWriting::Failed:
        ReportError(context, Message::CannotSaveFile, platform::IconError, description, path);
        return;
    }
}

void writeWhole(HandlerContext& context, const QString& path, const QByteArray& bytes)
{
    QString description;
    reportWriting(context, text::writeWholeFile(context.absolutePath(path), bytes, description), path, description);
}

void append(HandlerContext& context, const QString& path, const QByteArray& bytes)
{
    QString description;
    reportWriting(context, text::appendToFile(context.absolutePath(path), bytes, description), path, description);
}

// 「text」を「file」に(で kind)保存: the whole file is replaced, a byte list
// included, so no tail of a longer old file survives.
void save(language::StatementRecord& record, HandlerContext& context)
{
    if (!ProtectionGate(context, ProtectionCategories::Files, record)) return;
    QString kind = QStringLiteral("で");
    language::QueryParticles(record, {&kind});
    const QString path = ResolveValue(context, record.target);

    // A を argument naming a window, a picture box or an image saves its
    // picture instead.
    if (GraphicsSettings* graphics = context.extensions().graphics())
        if (graphics->savePicture(context, record.object, path)) return;

    QString text = ResolveValue(context, record.object);
    if (isCsvPath(path)) text = language::TableToCsv(text);

    QByteArray bytes;
    if (kind.isEmpty()) {
        bytes = text::toCodePage932(text);
    } else {
        kind = kindWord(context, kind);
        if (kind == EucWord) {
            bytes = text::encodeEucJp(text);
        } else if (kind == JisWord) {
            bytes = text::encodeIso2022Jp(text);
        } else if (kind == Utf8Word) {
            bytes = text::encodeUtf8(text);
        } else if (kind == BinaryWord) {
            if (!bytesOfByteList(context, text, bytes)) return;
        } else {
            return;  // an unknown kind writes nothing
        }
    }
    writeWhole(context, path, bytes);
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
    const QString number = ResolveValue(context, linePhrase.chopped(LineWord.size()));
    qint32 line = 0;
    language::ToInt32(language::TextToNumber(number), line);
    if (line <= 0) {
        ReportError(context, Message::NoSuchRow, platform::IconWarning);
        return;
    }
    QByteArray old;
    // A missing file counts as empty; one that cannot be read (or is no
    // regular file, or too large to read) is not overwritten with what
    // little is known of it.
    const text::FileReading read = text::readWholeFile(context.absolutePath(path), old);
    if (read != text::FileReading::Read && read != text::FileReading::NotFound) {
        ReportError(context, Message::CannotSaveFile, platform::IconError, path, path);
        return;
    }
    const QString content = withTextAfterLine(text::fromCodePage932(old), line, text, separator);
    writeWhole(context, path, text::toCodePage932(content));
}

// 「text」を「file」に追加保存 adds a line at the end; 「file」の n 行目 puts it
// after line n. で 改行しない adds no line break, で バイナリ adds bytes.
void appendSave(language::StatementRecord& record, HandlerContext& context)
{
    if (!ProtectionGate(context, ProtectionCategories::Files, record)) return;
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
        if (!bytesOfByteList(context, text, bytes)) return;
    } else {
        bytes = text::toCodePage932(kind == NoLineBreakKind ? text : text + LineBreak);
    }
    append(context, path, bytes);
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
