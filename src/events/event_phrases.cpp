/*
 * Holds the table of event phrases and answers questions from it: a phrase's text, its text with a
 * part put in place of its placeholder, and the phrases a kind of object raises. Lookups index the
 * table directly by the enum value, and a compile-time check keeps the rows in that order. Which
 * phrases a kind raises follows from its EventTraits, mapped case by case in raises. PhrasesOf
 * returns them in table order.
 */
#include "events/event_phrases.h"

#include "events/event_traits.h"

namespace qoz::events {

namespace {

using enum Phrase;
using enum PhraseNaming;

// A row's place must equal its Phrase value, because PhraseText indexes by that value; the
// static_assert below stops the build when the two disagree.
constexpr PhraseRow Rows[] = {
    {MouseDown, u"でマウスのボタンを下げる", Object},
    {LeftClick, u"を左クリック", Object},
    {RightClick, u"を右クリック", Object},
    {MouseUp, u"でマウスのボタンを上げる", Object},
    {MouseMove, u"でマウスが動く", Object},
    {Click, u"をクリック", Object},
    {DoubleClick, u"をダブルクリック", Object},
    {KeyDown, u"でキーボードを押す", Object},
    {KeyUp, u"でキーボードを離す", Object},
    {NamedKeyDown, u"で{key}を押す", Object},
    {KeyboardKeyDown, u"でキーボード{key}を押す", Object},
    {NamedKeyUp, u"で{key}を離す", Object},
    {KeyDownAlone, u"キーボード{key}を押す", Alone},
    {KeyUpAlone, u"{key}を離す", Alone},
    {KeyboardKeyUp, u"キーボード{key}を離す", Alone},
    {TypedKey, u"に{key}を入力", Object},
    {Typed, u"に入力", Object},
    {Enter, u"に入る", Object},
    {Leave, u"を離れる", Object},
    {Change, u"が変化", Object},
    {Scroll, u"を移動", Object},
    {Resize, u"の大きさが変わる", Object},
    {Close, u"を閉じる", Object},
    {Drop, u"にドラッグ＆ドロップ", Object},
    {FileDropped, u"にドラッグ＆ドロップされた", Object},
    {FileDroppedAlone, u"ドラッグ＆ドロップされた", Alone},
    {ClickAlone, u"クリック", Alone},
    {DoubleClickAlone, u"ダブルクリック", Alone},
    {TimerTick, u"タイマー{number}が時間になった", Window},
    {TabClick, u"の{number}番目のタブをクリック", Object},
    {ButtonClick, u"の{number}番目のボタンをクリック", Object},
    {HeaderClick, u"の項目{text}をクリック", Object},
    {Check, u"をチェック", Object},
    {Expand, u"を展開", Object},
    {Collapse, u"を折りたたむ", Object},
    {LabelEditBefore, u"のラベル編集直前", Object},
    {LabelEditAfter, u"のラベル編集直後", Object},
    {CellMoveBefore, u"のセルを移動前", Object},
    {CellMove, u"のセルを移動", Object},
    {LoadStart, u"の読み込み開始", Object},
    {LoadFinish, u"の読み込み完了", Object},
    {DownloadStart, u"のダウンロード開始", Object},
    {DownloadFinish, u"のダウンロード完了", Object},
    {StatusChange, u"の状況が変わる", Object},
    {TitleChange, u"のタイトル変更", Object},
    {NewWindow, u"で新しいウィンドウ", Object},
};

// The rows are looked up by their place.
constexpr bool inOrder()
{
    // Compares each row's phrase with the row's index, one by one.
    for (size_t i = 0; i < std::size(Rows); ++i)
        if (size_t(Rows[i].phrase) != i) return false;
    return true;
}
static_assert(inOrder(), "the rows of the phrases follow the order of Phrase");

// Whether an object with these traits raises the phrase for itself.
bool raises(Phrase phrase, const EventTraits& t)
{
    // A turtle's clicks are the window's procedures, not phrases of its own.
    const bool mouse = t.mouse && !t.clicksToWindow;
    // Each case returns the trait, or the combination of traits, that lets an object raise that
    // phrase.
    switch (phrase) {
    case MouseDown:
    case RightClick:
    case MouseUp:
    case MouseMove:
        return mouse;
    case LeftClick:
        // When a release counts as a click, the release is raised as Click, so LeftClick is left
        // out.
        return mouse && !t.releaseIsClick;
    case Click:
        // Click has three possible sources: for example, releaseIsClick alone gives Click but not
        // LeftClick.
        return t.clickOnRelease || t.clickSignal || t.releaseIsClick;
    case DoubleClick:
        return t.doubleClick && !t.clicksToWindow;
    case KeyDown:
    case KeyUp:
        // A window raises key phrases even when its keys trait is false.
        return t.keys || t.window;
    case NamedKeyDown:
    case KeyboardKeyDown:
    case NamedKeyUp:
    case KeyDownAlone:
    case KeyUpAlone:
    case KeyboardKeyUp:
    case Close:
        // The named-key phrases and Close apply only to windows.
        return t.window;
    case TypedKey:
    case Typed:
        return t.typing;
    case Enter:
    case Leave:
        return t.focus;
    case Change:
        return t.change;
    case Scroll:
        return t.scrolls;
    case Resize:
        return t.resize;
    case Drop:
        return t.acceptsDrops;
    case FileDropped:
    case FileDroppedAlone:
        // FileDropped needs both a window and drops, while Drop needs drops alone.
        return t.window && t.acceptsDrops;
    case ClickAlone:
        // These Alone click phrases apply exactly where the mouse phrases above are switched off
        // by clicksToWindow.
        return t.clicksToWindow && t.mouse;
    case DoubleClickAlone:
        return t.clicksToWindow && t.doubleClick;
    case TimerTick:
        return t.timer;
    case TabClick:
        return t.tabClicks;
    case ButtonClick:
        return t.buttonClicks;
    case HeaderClick:
        return t.headerClicks;
    case Check:
        return t.checks;
    case Expand:
    case Collapse:
        return t.expands;
    case LabelEditBefore:
    case LabelEditAfter:
        return t.labelEdits;
    case CellMoveBefore:
    case CellMove:
        return t.cellMoves;
    case LoadStart:
    case LoadFinish:
    case DownloadStart:
    case DownloadFinish:
    case StatusChange:
    case TitleChange:
    case NewWindow:
        return t.browser;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

}  // namespace

std::span<const PhraseRow> PhraseRows()
{
    return Rows;
}

QString PhraseText(Phrase phrase)
{
    // There is no bounds check, so the argument must be one of Phrase's enumerators.
    return Rows[size_t(phrase)].text.toString();
}

QString PhraseText(Phrase phrase, const QString& part)
{
    const QStringView text = Rows[size_t(phrase)].text;
    const qsizetype open = text.indexOf(u'{');
    // Only the first placeholder is replaced; the closing brace is searched for after the opening
    // one.
    const qsizetype close = text.indexOf(u'}', open);
    // A text without a placeholder, such as "をクリック", is returned whole, and part is ignored.
    if (open < 0 || close < 0) return text.toString();
    QString result = text.left(open).toString();
    result.append(part);
    // For example, "で{key}を押す" with part "Ａ" gives "でＡを押す".
    result.append(text.mid(close + 1));
    return result;
}

std::vector<Phrase> PhrasesOf(objects::ObjectKind kind)
{
    const EventTraits traits = TraitsOf(kind);
    std::vector<Phrase> phrases;
    // The rows are scanned in table order, so the result follows the order of Phrase.
    for (const PhraseRow& row : Rows)
        if (raises(row.phrase, traits)) phrases.push_back(row.phrase);
    return phrases;
}

}  // namespace qoz::events
