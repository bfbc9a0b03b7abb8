// ＨＴＴＰでダウンロード: a web page as text, read in the encoding the program
// names or the page declares.

#include "functions/encoding_functions.h"

#include "interpreter/value_resolver.h"
#include "interpreter/web_transfer.h"
#include "language/kana_width.h"
#include "platform/codepage932.h"
#include "platform/text_codecs.h"

#include <QRegularExpression>
#include <QStringList>

namespace qoz::functions {

namespace {

enum class PageEncoding { CodePage932, EucJp, Iso2022Jp, Utf8, ByteList };

// The kind a program writes, in either width and any letter case.
PageEncoding encodingOfKind(const QString& kind)
{
    const QString word = language::toHalfWidth(kind).toUpper();
    if (word == u"EUC") return PageEncoding::EucJp;
    if (word == u"JIS") return PageEncoding::Iso2022Jp;
    if (word == u"UTF8") return PageEncoding::Utf8;
    if (word == u"BINARY" || word == u"ﾊﾞｲﾅﾘ") return PageEncoding::ByteList;
    return PageEncoding::CodePage932;
}

PageEncoding encodingOfCharset(const QString& charset)
{
    if (charset.contains(u"euc-jp")) return PageEncoding::EucJp;
    if (charset.contains(u"iso-2022-jp")) return PageEncoding::Iso2022Jp;
    if (charset == u"utf-8" || charset == u"utf8") return PageEncoding::Utf8;
    // shift_jis, x-sjis, windows-31j and whatever else: the code page.
    return PageEncoding::CodePage932;
}

// The charset a Content-Type value or a page's <meta> names, in lower case;
// "" when none.
QString charsetIn(const QString& lowered, const QRegularExpression& pattern)
{
    const QRegularExpressionMatch match = pattern.match(lowered);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The server's Content-Type decides first, as in a browser; then a <meta>
// of the page, either <meta charset="…"> or the http-equiv form.
PageEncoding encodingOfPage(const QByteArray& bytes, const QString& contentType)
{
    static const QRegularExpression headerCharset(QStringLiteral("charset\\s*=\\s*[\"']?([a-z0-9_.:\\-]+)"));
    static const QRegularExpression metaCharset(
        QStringLiteral("<meta\\b[^>]*charset\\s*=\\s*[\"']?\\s*([a-z0-9_.:\\-]+)"));
    QString charset = charsetIn(contentType.toLower(), headerCharset);
    if (charset.isEmpty()) {
        // Markup is ASCII in every encoding a page may be in; a declaration
        // belongs near the top.
        constexpr qsizetype SearchedBytes = 64 * 1024;
        charset = charsetIn(QString::fromLatin1(bytes.left(SearchedBytes)).toLower(), metaCharset);
    }
    return encodingOfCharset(charset);
}

// "65,0,255": written straight into one text, which is the only thing the
// size of the reply makes (a text per byte would cost dozens of bytes each).
QString byteListOf(const QByteArray& bytes)
{
    QString list;
    list.reserve(bytes.size() * 4);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i > 0) list.append(u',');
        const unsigned value = static_cast<unsigned char>(bytes[i]);
        if (value >= 100) list.append(QChar(u'0' + value / 100));
        if (value >= 10) list.append(QChar(u'0' + value / 10 % 10));
        list.append(QChar(u'0' + value % 10));
    }
    return list;
}

QString decoded(const QByteArray& bytes, PageEncoding encoding)
{
    switch (encoding) {
    case PageEncoding::EucJp:
        return platform::decodeEucJp(bytes);
    case PageEncoding::Iso2022Jp:
        return platform::decodeIso2022Jp(bytes);
    case PageEncoding::Utf8:
        return platform::decodeUtf8(bytes);
    case PageEncoding::ByteList:
        return byteListOf(bytes);
    case PageEncoding::CodePage932:
        break;
    }
    return platform::fromCodePage932(bytes);
}

// ＨＴＴＰでダウンロード(address, kind, form): GET without a form, POST with one.
void httpDownload(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString address;
    QString kind;
    QString form;
    interpreter::SplitValueList(context, arguments, true, {&address, &kind, &form});
    QString contentType;
    const QByteArray bytes = form.isEmpty() ? interpreter::WebGet(context, address, &contentType)
                                            : interpreter::WebPost(context, address, form, &contentType);
    result = decoded(bytes, kind.isEmpty() ? encodingOfPage(bytes, contentType) : encodingOfKind(kind));
}

}  // namespace

void registerHttpDownloadFunction(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"ＨＴＴＰでダウンロード", &httpDownload},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
