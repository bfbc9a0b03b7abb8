/*
 * Converts between half-width and full-width forms, and between katakana and hiragana. Two lookup
 * tables are built once, on first use, from parallel strings whose positions match, and they serve
 * both directions. ASCII and the ideographic space are converted by arithmetic instead. Voiced and
 * semi-voiced marks are joined to or split from a letter by code-point offsets: each voiced letter
 * here is one above its plain letter, and each semi-voiced one is two above.
 */
#include "language/kana_width.h"

#include <QHash>

namespace qoz::language {

namespace {

// Half-width katakana U+FF61–FF9F and their full-width partners, in order.
constexpr char16_t HalfKana[] = u"｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ";
constexpr char16_t FullKana[] =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
// The paired strings must keep equal lengths. Otherwise letters would be paired with the wrong
// partners, since the loops below stop only at the first string's terminator.
static_assert(sizeof(HalfKana) == sizeof(FullKana));

// Other width pairs outside the ASCII block.
constexpr char16_t HalfSigns[] = u"¢£¬¯¦¥₩￨￩￪￫￬￭￮";
constexpr char16_t FullSigns[] = u"￠￡￢￣￤￥￦│←↑→↓■○";
static_assert(sizeof(HalfSigns) == sizeof(FullSigns));

constexpr char16_t VoicedMark = u'ﾞ';
constexpr char16_t SemiVoicedMark = u'ﾟ';
constexpr char16_t Voiceable[] = u"カキクケコサシスセソタチツテトハヒフヘホ";
constexpr char16_t SemiVoiceable[] = u"ハヒフヘホ";

bool contains(const char16_t* set, char16_t c)
{
    for (; *set; ++set)
        if (*set == c) return true;
    return false;
}

struct WidthTables {
    QHash<char16_t, char16_t> toFull;
    QHash<char16_t, char16_t> toHalf;

    WidthTables()
    {
        for (qsizetype i = 0; HalfKana[i]; ++i) {
            toFull.insert(HalfKana[i], FullKana[i]);
            toHalf.insert(FullKana[i], HalfKana[i]);
        }
        for (qsizetype i = 0; HalfSigns[i]; ++i) {
            toFull.insert(HalfSigns[i], FullSigns[i]);
            toHalf.insert(FullSigns[i], HalfSigns[i]);
        }
        // The yen sign is the width partner of the backslash.
        toHalf.insert(u'￥', u'\\');
    }
};

const WidthTables& tables()
{
    // The tables are built on the first call, and C++ runs this initialization once even when
    // first calls happen concurrently.
    static const WidthTables instance;
    return instance;
}

}  // namespace

QString toFullWidth(const QString& text)
{
    const WidthTables& t = tables();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Space and backslash are handled before the range test. Space (0x20) lies outside it, and
        // backslash would otherwise become ＼ instead of ￥.
        if (c == u' ') {
            out += QChar(u'\u3000');
        } else if (c == u'\\') {
            out += QChar(u'￥');
        } else if (c >= 0x21 && c <= 0x7E) {
            out += QChar(char16_t(c - 0x21 + 0xFF01));
        } else if (auto it = t.toFull.constFind(c); it != t.toFull.constEnd()) {
            char16_t full = *it;
            // A following voiced mark joins the letter when it can.
            if (i + 1 < text.size()) {
                const char16_t mark = text[i + 1].unicode();
                if (mark == VoicedMark && full == u'ウ') {
                    full = u'ヴ';
                    ++i;
                } else if (mark == VoicedMark && contains(Voiceable, full)) {
                    full = char16_t(full + 1);
                    ++i;
                } else if (mark == SemiVoicedMark && contains(SemiVoiceable, full)) {
                    full = char16_t(full + 2);
                    ++i;
                }
            }
            out += QChar(full);
        } else {
            out += QChar(c);
        }
    }
    return out;
}

QString toHalfWidth(const QString& text)
{
    const WidthTables& t = tables();
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == 0x3000) {
            out += u' ';
        } else if (c >= 0xFF01 && c <= 0xFF5E) {
            out += QChar(char16_t(c - 0xFF01 + 0x21));
        } else if (auto it = t.toHalf.constFind(c); it != t.toHalf.constEnd()) {
            out += QChar(*it);
        } else if (c == u'ヴ') {
            out += QChar(t.toHalf.value(u'ウ'));
            out += QChar(VoicedMark);
        } else if (contains(Voiceable, char16_t(c - 1))) {
            out += QChar(t.toHalf.value(char16_t(c - 1)));
            out += QChar(VoicedMark);
        } else if (contains(SemiVoiceable, char16_t(c - 2))) {
            out += QChar(t.toHalf.value(char16_t(c - 2)));
            out += QChar(SemiVoicedMark);
        } else {
            out += ch;
        }
    }
    // "＼" came down as "\" with the ASCII block; "￥" is mapped above.
    return out;
}

QString toHiragana(const QString& text)
{
    QString out = text;
    for (QChar& ch : out) {
        const char16_t c = ch.unicode();
        // Katakana ァ–ヶ and ヽヾ sit 0x60 above their hiragana: ア (30A2) becomes あ (3042).
        if ((c >= u'ァ' && c <= u'ヶ') || c == u'ヽ' || c == u'ヾ') ch = QChar(char16_t(c - 0x60));
    }
    return out;
}

QString toKatakana(const QString& text)
{
    QString out = text;
    for (QChar& ch : out) {
        const char16_t c = ch.unicode();
        if ((c >= u'ぁ' && c <= u'ゖ') || c == u'ゝ' || c == u'ゞ') ch = QChar(char16_t(c + 0x60));
    }
    return out;
}

}  // namespace qoz::language
