#pragma once

namespace qoz::objects {

// The kinds of windows and controls a program makes. Each has one
// descriptor (objects/kind_descriptor.h) that says everything else about it.
enum class ObjectKind {
    Window,
    Button,
    TextBox,
    Label,
    CheckBox,
    PictureBox,
    Image,
    Shape,
    Line,
    // Multi-line text boxes, option buttons, timers, frames and scroll bars.
    TextArea,
    OptionButton,
    Timer,
    Frame,
    VScrollBar,
    HScrollBar,
    // The list kinds: their items and own properties come with the list controls.
    ListBox,
    DropDownList,
    ComboBox,
    FolderList,
    DriveList,
    // The turtle icons カメ0, カメ1 …: 32 × 32 images the turtle commands move.
    Turtle,
    // The bars and strips: a slider, a progress bar, a tab strip, a status
    // bar and a tool bar.
    Slider,
    ProgressBar,
    TabStrip,
    StatusBar,
    ToolBar,
    // The views of items: a list view (icons, a list or a table of details)
    // and a tree view of nodes.
    ListView,
    TreeView,
    // 拡張テキスト: a rich-text box.
    ExtendedText,
    // 表: a grid of cells with a fixed header row and column.
    Grid,
    // ブラウザ: a web view, from a module loaded on the first one made.
    Browser,
};

// How many kinds there are: the kinds' table is indexed by ObjectKind.
inline constexpr int ObjectKindCount = int(ObjectKind::Browser) + 1;

}  // namespace qoz::objects
