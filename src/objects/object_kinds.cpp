#include "objects/object_kinds.h"

#include "objects/image_control.h"
#include "objects/list_controls.h"
#include "objects/picture_box.h"
#include "objects/shape_widgets.h"
#include "objects/simple_controls.h"
#include "platform/drive_roots.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace qoz::objects {

namespace {

constexpr ControlKind ControlKinds[] = {
    {ObjectKind::Button, u"ボタン", {65, 25}, u"ボタン"},
    {ObjectKind::TextBox, u"テキスト", {65, 18}, u""},
    {ObjectKind::Label, u"ラベル", {}, u"ラベル"},
    {ObjectKind::CheckBox, u"チェック", {65, 17}, u"チェック"},
    {ObjectKind::PictureBox, u"ピクチャー", {65, 49}, u""},
    {ObjectKind::Image, u"イメージ", {73, 49}, u""},
    // Shapes are made as 形1; lines as ライン1 (the one-character 線 is the
    // drawing command's word).
    {ObjectKind::Shape, u"形", {17, 17}, u""},
    {ObjectKind::Line, u"ライン", {1, 16}, u""},
    {ObjectKind::TextArea, u"文章テキスト", {65, 57}, u""},
    {ObjectKind::OptionButton, u"オプション", {73, 17}, u"オプション"},
    {ObjectKind::Timer, u"タイマー", {}, u""},
    {ObjectKind::Frame, u"フレーム", {73, 33}, u"フレーム"},
    {ObjectKind::VScrollBar, u"縦スクロールバー", {17, 65}, u""},
    {ObjectKind::HScrollBar, u"横スクロールバー", {73, 17}, u""},
    {ObjectKind::ListBox, u"リスト", {65, 18}, u""},
    {ObjectKind::DropDownList, u"選択リスト", {65, 20}, u""},
    {ObjectKind::ComboBox, u"入力選択リスト", {65, 20}, u""},
    {ObjectKind::FolderList, u"フォルダリスト", {49, 20}, u""},
    {ObjectKind::DriveList, u"ドライブリスト", {49, 20}, u""},
    {ObjectKind::Turtle, u"カメ", {32, 32}, u""},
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
    // リストビュー1 is no リスト: a longer word that begins with the kind's wins.
    const QStringView word = DefaultNameWordOf(name);
    for (const ControlKind& kind : ControlKinds)
        if (name.startsWith(kind.word) && !(word.size() > kind.word.size() && word.startsWith(kind.word)))
            return &kind;
    return nullptr;
}

std::span<const ControlKind> ControlKindList()
{
    return ControlKinds;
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

bool HoldsControls(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Window:
    case ObjectKind::Frame:
    case ObjectKind::PictureBox:
        return true;
    default:
        return false;
    }
}

namespace {

// A scroll bar's template: 0 to 100, a click on the track moves 10.
QWidget* makeScrollBar(Qt::Orientation orientation, QWidget* parent)
{
    auto* bar = new ProgramScrollBar(orientation, parent);
    bar->setProgramRange(0, 100);
    bar->setSingleStep(1);
    bar->setPageStep(10);
    return bar;
}

// A multi-line box shows both scroll bars and does not wrap until told to.
QWidget* makeTextArea(QWidget* parent)
{
    auto* area = new ProgramTextArea(parent);
    area->setLineWrapMode(QPlainTextEdit::NoWrap);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return area;
}

}  // namespace

QWidget* MakeControlWidget(const ControlKind& kind, QWidget* parent)
{
    const QString caption = kind.caption.toString();
    QWidget* widget = nullptr;
    switch (kind.kind) {
    case ObjectKind::Button:
        widget = new QPushButton(caption, parent);
        break;
    case ObjectKind::TextBox:
        widget = new ProgramLineEdit(parent);
        break;
    case ObjectKind::Label: {
        auto* label = new QLabel(caption, parent);
        label->adjustSize();
        widget = label;
        break;
    }
    case ObjectKind::CheckBox:
        widget = new QCheckBox(caption, parent);
        break;
    case ObjectKind::PictureBox:
        widget = new PictureBox(parent, kind.size);
        break;
    case ObjectKind::Image:
    case ObjectKind::Turtle:
        widget = new ImageControl(parent, kind.size);
        break;
    case ObjectKind::Shape:
        widget = new ShapeWidget(parent, kind.size);
        break;
    case ObjectKind::Line:
        widget = new LineWidget(parent, kind.size);
        break;
    case ObjectKind::TextArea:
        widget = makeTextArea(parent);
        break;
    case ObjectKind::OptionButton: {
        auto* option = new QRadioButton(caption, parent);
        JoinContainerGroup(option);
        widget = option;
        break;
    }
    case ObjectKind::Timer:
        widget = new ProgramTimer(parent);
        break;
    case ObjectKind::Frame:
        widget = new QGroupBox(caption, parent);
        break;
    case ObjectKind::VScrollBar:
        widget = makeScrollBar(Qt::Vertical, parent);
        break;
    case ObjectKind::HScrollBar:
        widget = makeScrollBar(Qt::Horizontal, parent);
        break;
    case ObjectKind::ListBox:
        widget = new QListWidget(parent);
        break;
    case ObjectKind::DropDownList:
        widget = new ProgramComboBox(false, parent);
        break;
    case ObjectKind::ComboBox:
        widget = new ProgramComboBox(true, parent);
        break;
    case ObjectKind::FolderList:
        widget = new FolderList(parent);
        break;
    case ObjectKind::DriveList: {
        auto* drives = new ProgramComboBox(false, parent);
        drives->addItems(platform::DriveRoots());
        drives->setCurrentIndex(0);
        widget = drives;
        break;
    }
    case ObjectKind::Window:
        return nullptr;
    }
    if (!kind.size.isEmpty()) widget->resize(kind.size);
    widget->move(TemplatePosition, TemplatePosition);
    widget->hide();
    return widget;
}

}  // namespace qoz::objects
