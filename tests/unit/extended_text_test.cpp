#include "objects/extended_text.h"
#include "objects/rich_text_format.h"
#include "objects_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace qoz::testing {

namespace {

class ExtendedText : public Objects {
protected:
    objects::ProgramRichText* box() { return widget<objects::ProgramRichText>(QStringLiteral("拡張テキスト1")); }
    // A key as the user types it into the box.
    static void press(QWidget* widget, int key, const QString& text = QString(), Qt::KeyboardModifiers modifiers = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(widget, &event);
    }
};

// The text, selection, limit and lock are a text box's: CR LF counted two.
// The selection's formats and paragraphs read back what was written, and
// the box keeps them through its RTF.
TEST_F(ExtendedText, TheSelectionsFormatsReadBackAndTravelAsRtf)
{
    run(QStringLiteral("拡張テキスト1を作れ\r\n"
                       "拡張テキスト1の内容＝「一行目」＆改行＆「二行目です」\r\n"
                       "拡張テキスト1の選択スタート＝5\r\n"
                       "拡張テキスト1の選択長さ＝3"));
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(value(QStringLiteral("拡張テキスト1の選択")), QStringLiteral("二行目"));
    struct Row {
        const char16_t* property;
        const char16_t* written;
        const char16_t* read;  // nullptr: as written
    };
    const Row rows[] = {
        {u"選択太字", u"1", nullptr},
        {u"選択斜体", u"1", nullptr},
        {u"選択下線", u"1", nullptr},
        {u"選択取り消し線", u"1", nullptr},
        {u"選択文字ロック", u"1", nullptr},
        {u"選択フォントサイズ", u"20", nullptr},
        {u"選択フォント名", u"IPAGothic", nullptr},
        {u"選択文字位置", u"中央揃え", nullptr},
        {u"選択文字位置", u"1", u"右揃え"},
        {u"選択左余白", u"30", nullptr},
        {u"選択右余白", u"12", nullptr},
        {u"選択色", u"赤", u"&hFF0000"},
    };
    for (const Row& row : rows) {
        const QString property = QStringLiteral("拡張テキスト1の") + QString::fromUtf16(row.property);
        const QString written = QString::fromUtf16(row.written);
        run(property + u'＝' + (written.toInt() || written == u"0" ? written : u'「' + written + u'」'));
        const QString expected = row.read ? QString::fromUtf16(row.read) : written;
        EXPECT_EQ(value(property), expected) << property.toStdString();
    }
    // Only the selection has them: the first line has none.
    run(QStringLiteral("拡張テキスト1の選択スタート＝0\r\n拡張テキスト1の選択長さ＝2"));
    EXPECT_EQ(value(QStringLiteral("拡張テキスト1の選択太字")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("拡張テキスト1の選択左余白")), QStringLiteral("0"));
    // 選択余白 sets both indents.
    run(QStringLiteral("拡張テキスト1の選択余白＝8"));
    EXPECT_EQ(value(QStringLiteral("拡張テキスト1の選択右余白")), QStringLiteral("8"));

    // Out through RTF, the text replaced, and back: the formats are there again.
    run(QStringLiteral("R＝拡張テキスト1のRTF内容\r\n拡張テキスト1の内容＝「別」\r\n拡張テキスト1のRTF内容＝R\r\n"
                       "拡張テキスト1の選択スタート＝5\r\n拡張テキスト1の選択長さ＝3"));
    EXPECT_TRUE(value(QStringLiteral("R")).startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_EQ(value(QStringLiteral("拡張テキスト1の内容")), QStringLiteral("一行目\r\n二行目です"));
    for (const char16_t* property : {u"選択太字", u"選択斜体", u"選択下線", u"選択取り消し線", u"選択文字ロック"})
        EXPECT_EQ(value(QStringLiteral("拡張テキスト1の") + QString::fromUtf16(property)), QStringLiteral("1"))
            << QString::fromUtf16(property).toStdString();
    EXPECT_EQ(value(QStringLiteral("拡張テキスト1の選択フォントサイズ")), QStringLiteral("20"));
    EXPECT_EQ(value(QStringLiteral("拡張テキスト1の選択文字位置")), QStringLiteral("右揃え"));
    EXPECT_EQ(value(QStringLiteral("拡張テキスト1の選択左余白")), QStringLiteral("30"));
    EXPECT_EQ(value(QStringLiteral("拡張テキスト1の選択色")), QStringLiteral("&hFF0000"));
    // A text that is no RTF is taken as plain text.
    run(QStringLiteral("拡張テキスト1のRTF内容＝「ただの文」"));
    EXPECT_EQ(value(QStringLiteral("拡張テキスト1の内容")), QStringLiteral("ただの文"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

// The user cannot change protected text: typing inside it, deleting into
// it, pasting over it. Beside it, and elsewhere, the box takes what is
// typed, up to its limit.
TEST_F(ExtendedText, ProtectedTextAndTheLimitHoldAgainstTheUser)
{
    run(QStringLiteral("拡張テキスト1を作れ\r\n拡張テキスト1の内容＝「abcdef」\r\n"
                       "拡張テキスト1の選択スタート＝2\r\n拡張テキスト1の選択長さ＝2\r\n"
                       "拡張テキスト1の選択文字ロック＝1"));
    objects::ProgramRichText* rich = box();
    ASSERT_NE(rich, nullptr);
    auto caretAt = [rich](int position, int anchorLength = 0) {
        QTextCursor cursor = rich->textCursor();
        cursor.setPosition(position);
        if (anchorLength) cursor.setPosition(position + anchorLength, QTextCursor::KeepAnchor);
        rich->setTextCursor(cursor);
    };
    struct Edit {
        const char* what;
        int position;
        int length;
        int key;
        const char* text;
        const char16_t* after;
    };
    const Edit edits[] = {
        {"typing inside", 3, 0, Qt::Key_X, "x", u"abcdef"},
        {"a selection over it replaced", 1, 2, Qt::Key_X, "x", u"abcdef"},
        {"backspace into it", 4, 0, Qt::Key_Backspace, "", u"abcdef"},
        {"delete into it", 2, 0, Qt::Key_Delete, "", u"abcdef"},
        {"typing before it", 2, 0, Qt::Key_X, "x", u"abxcdef"},
        {"typing after it", 5, 0, Qt::Key_Y, "y", u"abxcdyef"},
        {"backspace outside it", 8, 0, Qt::Key_Backspace, "", u"abxcdye"},
    };
    for (const Edit& edit : edits) {
        caretAt(edit.position, edit.length);
        press(rich, edit.key, QString::fromLatin1(edit.text));
        EXPECT_EQ(rich->toPlainText(), QString::fromUtf16(edit.after)) << edit.what;
    }
    QApplication::clipboard()->setText(QStringLiteral("ZZ"));
    caretAt(3, 2);
    rich->paste();
    EXPECT_EQ(rich->toPlainText(), QStringLiteral("abxcdye")) << "pasting over it";

    // The program still may change it; the limit holds for the user.
    run(QStringLiteral("拡張テキスト1の内容＝「12345」\r\n拡張テキスト1の制限文字数＝6\r\n拡張テキスト1の選択スタート＝5"));
    press(rich, Qt::Key_6, QStringLiteral("6"));
    press(rich, Qt::Key_7, QStringLiteral("7"));
    EXPECT_EQ(value(QStringLiteral("拡張テキスト1の内容")), QStringLiteral("123456"));
    press(rich, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(value(QStringLiteral("拡張テキスト1の内容")), QStringLiteral("123456"));
}

// Addresses show as links while the colouring is on, and are plain again
// when it is off; the text is the same either way.
TEST_F(ExtendedText, AddressesBecomeLinksAndPlainAgain)
{
    run(QStringLiteral("拡張テキスト1を作れ\r\n"
                       "拡張テキスト1の内容＝「見て https://example.org/a?b=1 か info@example.org へ」\r\n"
                       "拡張テキスト1のアドレス色付け＝1"));
    objects::ProgramRichText* rich = box();
    ASSERT_NE(rich, nullptr);
    auto links = [rich] {
        QStringList found;
        for (QTextBlock block = rich->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isAnchor()) found.append(it.fragment().charFormat().anchorHref());
        return found;
    };
    EXPECT_EQ(links(), (QStringList{QStringLiteral("https://example.org/a?b=1"), QStringLiteral("info@example.org")}));
    // A new text is coloured too.
    run(QStringLiteral("拡張テキスト1の内容＝「www.example.net」"));
    EXPECT_EQ(links(), QStringList{QStringLiteral("www.example.net")});
    run(QStringLiteral("拡張テキスト1のアドレス色付け＝0"));
    EXPECT_TRUE(links().isEmpty());
    EXPECT_EQ(value(QStringLiteral("拡張テキスト1の内容")), QStringLiteral("www.example.net"));
    // Reading what cannot be read is the not-supported message.
    run(QStringLiteral("拡張テキスト1のアドレス色付けを表示"));
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().front().contains(QStringLiteral("エラー番号102"))) << errors().front().toStdString();
}

}  // namespace

}  // namespace qoz::testing
