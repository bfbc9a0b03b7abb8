#include "objects/object_kinds.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <limits>

namespace qoz::objects {

namespace {

constexpr ControlKind ControlKinds[] = {
    {ObjectKind::Button, u"ボタン", {65, 25}, u"ボタン"},
    {ObjectKind::TextBox, u"テキスト", {65, 18}, u""},
    {ObjectKind::Label, u"ラベル", {}, u"ラベル"},
    {ObjectKind::CheckBox, u"チェック", {65, 17}, u"チェック"},
};

constexpr WindowKind WindowKinds[] = {
    {u"ウィンドウ", 0},
    {u"固定ウィンドウ", 1},
    {u"縁無しウィンドウ", 2},
    {u"ツールウィンドウ", 3},
    {u"固定ツールウィンドウ", 4},
    {u"フルスクリーン", 5},
};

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
    for (const ControlKind& kind : ControlKinds)
        if (name.startsWith(kind.word)) return &kind;
    return nullptr;
}

const ControlKind* ControlKindOf(ObjectKind kind)
{
    for (const ControlKind& row : ControlKinds)
        if (row.kind == kind) return &row;
    return nullptr;
}

std::span<const WindowKind> WindowKindList()
{
    return WindowKinds;
}

const WindowKind* WindowKindOfName(QStringView name)
{
    for (const WindowKind& kind : WindowKinds)
        if (name.startsWith(kind.word)) return &kind;
    return nullptr;
}

QWidget* MakeControlWidget(const ControlKind& kind, QWidget* parent)
{
    const QString caption = kind.caption.toString();
    QWidget* widget = nullptr;
    switch (kind.kind) {
    case ObjectKind::Button:
        widget = new QPushButton(caption, parent);
        break;
    case ObjectKind::TextBox: {
        auto* edit = new QLineEdit(parent);
        // A text box holds whatever the program puts in it.
        edit->setMaxLength(std::numeric_limits<int>::max());
        widget = edit;
        break;
    }
    case ObjectKind::Label: {
        auto* label = new QLabel(caption, parent);
        label->adjustSize();
        widget = label;
        break;
    }
    case ObjectKind::CheckBox:
        widget = new QCheckBox(caption, parent);
        break;
    case ObjectKind::Window:
        return nullptr;
    }
    if (!kind.size.isEmpty()) widget->resize(kind.size);
    widget->move(TemplatePosition, TemplatePosition);
    widget->hide();
    return widget;
}

}  // namespace qoz::objects
