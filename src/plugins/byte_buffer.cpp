// バイナリ操作: a buffer of bytes a program fills and reads: from a file and
// to one (through the reader and writer every whole file goes through), its
// bytes one at a time by position (1 is the first) or all at once as a list
// of decimal numbers, and its size. Every position is checked; the buffer
// never grows past the largest file the run time reads whole.

#include "plugins/built_in_extension.h"
#include "plugins/extension_objects.h"

#include "interpreter/message_reporting.h"
#include "interpreter/program_loading.h"
#include "language/number_text.h"
#include "language/text_helpers.h"
#include "platform/message_box_style.h"
#include "text/program_files.h"

#include <QByteArray>

namespace qoz::plugins {

namespace {

using interpreter::HandlerContext;
using interpreter::ReportError;
using runtime::Message;

constexpr qint64 MaxBufferSize = text::MaxWholeFileSize;

class ByteBuffer : public BuiltInExtension<ByteBuffer> {
public:
    explicit ByteBuffer(PluginHost& host);

    // バイト（3）は、255: the one property written with an argument.
    bool SetData(const QString& item, const QString& value, double number, const QString& plain) override
    {
        const ItemWithArguments split = SplitItem(item);
        if (split.arguments.isEmpty() || split.name != u"バイト")
            return BuiltInExtension::SetData(item, value, number, plain);
        if (HandlerContext* context = host().context()) writeByte(*context, split.arguments, value);
        return false;
    }

    // The 0-based index of a 1-based position the program wrote; reported
    // and nothing when it is outside the buffer.
    std::optional<qsizetype> index(HandlerContext& context, const QString& position) const
    {
        const QString text = interpreter::ResolveValue(context, position).trimmed();
        const double at = language::IsNumericText(text) ? language::TextToNumber(text) : 0;
        if (at < 1 || at > double(bytes.size()) || at != qint64(at)) {
            ReportError(context, Message::NumberOutOfRange, platform::IconWarning);
            return std::nullopt;
        }
        return qsizetype(at) - 1;
    }

    void writeByte(HandlerContext& context, const QString& position, const QString& value)
    {
        const std::optional<qsizetype> at = index(context, position);
        if (!at) return;
        const QString text = value.trimmed();
        const double number = language::IsNumericText(text) ? language::TextToNumber(text) : -1;
        if (number < 0 || number > 255 || number != qint64(number)) {
            ReportError(context, Message::ByteListInvalid, platform::IconInformation);
            return;
        }
        bytes[*at] = char(quint8(number));
    }

    QByteArray bytes;
};

QString readByte(ByteBuffer& buffer, HandlerContext& context, const QString& arguments)
{
    const std::optional<qsizetype> at = buffer.index(context, arguments);
    return at ? QString::number(quint8(buffer.bytes[*at])) : QString();
}

QString readSize(ByteBuffer& buffer, HandlerContext&, const QString&)
{
    return QString::number(buffer.bytes.size());
}

// A new size cuts the buffer or adds zero bytes at its end.
void writeSize(ByteBuffer& buffer, HandlerContext& context, const QString& value)
{
    const QString text = value.trimmed();
    const double size = language::IsNumericText(text) ? language::TextToNumber(text) : -1;
    if (size < 0 || size > double(MaxBufferSize) || size != qint64(size)) {
        ReportError(context, Message::NumberOutOfRange, platform::IconWarning);
        return;
    }
    buffer.bytes.resize(qsizetype(size), '\0');
}

// "0,255,16": the language's byte lists.
QString readContent(ByteBuffer& buffer, HandlerContext&, const QString&)
{
    QStringList numbers;
    numbers.reserve(buffer.bytes.size());
    for (char byte : buffer.bytes) numbers.append(QString::number(quint8(byte)));
    return numbers.join(u',');
}

// The whole list is checked before the buffer changes.
void writeContent(ByteBuffer& buffer, HandlerContext& context, const QString& value)
{
    QByteArray bytes;
    const QString list = value.trimmed();
    if (!list.isEmpty()) {
        for (const QString& item : language::FoldListSeparators(list).split(u',')) {
            const QString trimmed = item.trimmed();
            const double number = language::IsNumericText(trimmed) ? language::TextToNumber(trimmed) : -1;
            if (number < 0 || number > 255 || number != qint64(number) || bytes.size() >= MaxBufferSize) {
                ReportError(context, Message::ByteListInvalid, platform::IconInformation);
                return;
            }
            bytes.append(char(quint8(number)));
        }
    }
    buffer.bytes = bytes;
}

// バイナリ操作の「a.bin」を開く: the buffer becomes the file's bytes.
void openFile(ByteBuffer& buffer, HandlerContext& context, const QString& file)
{
    QByteArray bytes;
    const text::FileReading read = text::readWholeFile(context.absolutePath(file), bytes, MaxBufferSize);
    if (read != text::FileReading::Read) {
        interpreter::ReportFileReadingProblem(context, read, file, Message::NotFound, Message::CannotOpen);
        return;
    }
    buffer.bytes = bytes;
}

// バイナリ操作の「b.bin」を保存: the file becomes the buffer's bytes, all of
// them or none (an old file stays when the write fails).
void saveFile(ByteBuffer& buffer, HandlerContext& context, const QString& file)
{
    QString description;
    switch (text::writeWholeFile(context.absolutePath(file), buffer.bytes, description)) {
    case text::FileWriting::Written:
        return;
    case text::FileWriting::BadName:
        ReportError(context, Message::FolderInvalidOrReadOnly, platform::IconError, file);
        return;
    case text::FileWriting::Failed:
        ReportError(context, Message::CannotSaveFile, platform::IconError, description, file);
        return;
    }
}

void clearBuffer(ByteBuffer& buffer, HandlerContext&, const QString&)
{
    buffer.bytes.clear();
}

constexpr interpreter::PropertyRow<ByteBuffer> Rows[] = {
    {u"バイト", &readByte},
    {u"サイズ", &readSize, &writeSize},
    {u"内容", &readContent, &writeContent},
};

constexpr ExtensionVerb<ByteBuffer> Verbs[] = {
    {u"開", &openFile},
    {u"保存", &saveFile},
    {u"クリア", &clearBuffer},
};

ByteBuffer::ByteBuffer(PluginHost& host) : BuiltInExtension(host, Rows, Verbs) {}

}  // namespace

std::unique_ptr<interpreter::PluginObject> MakeByteBuffer(PluginHost& host)
{
    return std::make_unique<ByteBuffer>(host);
}

}  // namespace qoz::plugins
