/*
 * Maps the words that begin object names to kinds, builds the kind lists from the descriptors
 * once, and makes hidden template widgets. Name lookup tries the word table in order and takes the
 * first prefix. The control match rejects a kind whose word is only the start of a longer matching
 * word. A factory may leave a problem text with TellMakeProblem, which TakeMakeProblem hands out
 * once and clears.
 */
#include "objects/object_kinds.h"

#include <QWidget>

#include <array>
#include <utility>

namespace qoz::objects {

namespace {

// Order matters, because lookup takes the first prefix: ドライブリスト must precede ドライブ, and リストビュー must
// precede リスト.
constexpr std::array<QStringView, 33> DefaultWords = {
    u"ドライブリスト",
    u"フォルダリスト",
    u"ドライブ",
    u"カメ",
    u"タイマー",
    u"ボタン",
    u"テキスト",
    u"文章テキスト",
    u"ピクチャー",
    u"イメージ",
    u"ラベル",
    u"選択リスト",
    u"入力選択リスト",
    u"縦スクロールバー",
    u"横スクロールバー",
    u"チェック",
    u"オプション",
    u"リストビュー",
    u"リスト",
    u"フレーム",
    u"シェイプ",
    u"ライン",
    u"拡張オブジェクト",
    u"ツールバー",
    u"プロセスバー",
    u"プログレスバー",
    u"ツリービュー",
    u"ステータスバー",
    u"タブ",
    u"スライダ",
    u"拡張テキスト",
    u"ブラウザ",
    u"表",
};

}  // namespace

std::span<const QStringView> DefaultNameWords()
{
    return DefaultWords;
}

QStringView DefaultNameWordOf(QStringView name)
{
    for (QStringView word : DefaultWords)
        if (name.startsWith(word)) return word;
    return {};
}

const ControlKind* ControlKindOfName(QStringView name)
{
    // リストビュー1 is no リスト: a longer word that begins with the kind's wins.
    const QStringView word = DefaultNameWordOf(name);
    for (const ControlKind& kind : ControlKindList()) {
        const QStringView kindWord = kind.word;
        // For リストビュー1 the word is リストビュー, so a kind whose word is リスト is skipped, since リストビュー is
        // longer and begins with it; a kind whose word is リストビュー then matches.
        if (name.startsWith(kindWord) && !(word.size() > kindWord.size() && word.startsWith(kindWord))) return &kind;
    }
    return nullptr;
}

const std::vector<std::reference_wrapper<const ControlKind>>& ControlKindList()
{
    // Built once, on the first call, from every descriptor except the window's, keeping their
    // order.
    static const std::vector<std::reference_wrapper<const ControlKind>> kinds = [] {
        std::vector<std::reference_wrapper<const ControlKind>> controls;
        for (const KindDescriptor* descriptor : KindDescriptors())
            if (descriptor->kind != ObjectKind::Window) controls.emplace_back(*descriptor);
        return controls;
    }();
    return kinds;
}

const ControlKind* ControlKindOf(ObjectKind kind)
{
    return kind == ObjectKind::Window ? nullptr : &DescriptorOf(kind);
}

const WindowKind* WindowKindOfName(QStringView name)
{
    for (const WindowKind& kind : WindowKindList())
        if (name.startsWith(kind.word)) return &kind;
    return nullptr;
}

const WindowKind* WindowKindOfNumber(int number)
{
    const std::span<const WindowKind> kinds = WindowKindList();
    // Negative or too-large numbers give nullptr instead of indexing past the span.
    return number >= 0 && number < int(kinds.size()) ? &kinds[size_t(number)] : nullptr;
}

std::span<const QStringView> WindowStyleWords()
{
    static const std::vector<QStringView> words = [] {
        std::vector<QStringView> styles;
        for (const WindowKind& kind : WindowKindList()) styles.push_back(kind.styleWord);
        return styles;
    }();
    return words;
}

namespace {
QString makeProblem;
}  // namespace

void TellMakeProblem(const QString& problem)
{
    makeProblem = problem;
}

QString TakeMakeProblem()
{
    // Returns the stored text and leaves the store empty, so a second call has nothing to report.
    return std::exchange(makeProblem, QString());
}

QWidget* MakeControlWidget(const ControlKind& kind, QWidget* parent)
{
    if (!kind.make) return nullptr;
    QWidget* widget = kind.make(kind, parent);
    if (!widget) return nullptr;
    // An empty template size keeps whatever size the factory gave.
    if (!kind.size.isEmpty()) widget->resize(kind.size);
    widget->move(TemplatePosition, TemplatePosition);
    widget->hide();
    return widget;
}

}  // namespace qoz::objects
