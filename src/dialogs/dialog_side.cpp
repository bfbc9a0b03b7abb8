// 選択 and the properties of 選択ウィンドウ.

#include "dialogs/dialog_side.h"

#include "interpreter/colours.h"
#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "language/text_helpers.h"
#include "objects/object_side.h"
#include "objects/property_support.h"
#include "platform/message_box_style.h"

#include <QStringList>

#include <cmath>

namespace qoz::dialogs {

using interpreter::HandlerContext;
using runtime::Message;

namespace {

using Row = interpreter::PropertyRow<DialogState>;
using DialogKind = objects::PseudoObjectKind<DialogState>;

// Constant tables of the options' names: colour, font and file dialogs.
constexpr int ColourOptionTable = 208;
constexpr int FontOptionTable = 209;
constexpr int FileOptionTable = 210;

// The options as the dialogs take them: 32 bits, so that an option written
// as a large unsigned number keeps its bits.
qint32 whole32(double number)
{
    // The clamp keeps the conversion to qint64 defined, and the narrowing to qint32 keeps the low
    // 32 bits. So 4294967295 becomes -1 and 2147483648 becomes -2147483648, while numbers beyond
    // either end stick at that end first.
    return qint32(qint64(std::clamp(number, -2147483648.0, 4294967295.0)));
}

// Each text property is one instantiation over a pointer to a DialogState member, which lets the
// row table hold plain function pointers. The context and the argument are ignored.
template <QString DialogState::*Member>
QString readText(DialogState& state, HandlerContext&, const QString&)
{
    return state.*Member;
}

template <QString DialogState::*Member>
void writeText(DialogState& state, HandlerContext&, const QString& value)
{
    state.*Member = value;
}

template <bool DialogState::*Member>
QString readFlag(DialogState& state, HandlerContext&, const QString&)
{
    return objects::flagText(state.*Member);
}

// The flag takes whatever objects::isOn makes of the text, so any text it rejects clears the flag.
template <bool DialogState::*Member>
void writeFlag(DialogState& state, HandlerContext&, const QString& value)
{
    state.*Member = objects::isOn(value);
}

// All four option rows read the one shared flags field. After 色の詳細設定 is set, ファイルの詳細設定 reads the
// same number.
QString readOptions(DialogState& state, HandlerContext&, const QString&)
{
    return QString::number(state.flags);
}

// The options by their names (複数選択＋上書き確認) or as a number.
template <int Table>
void writeNamedOptions(DialogState& state, HandlerContext& context, const QString& value)
{
    // The text is first resolved against constant table Table, where the option names live, and
    // only then read as a number; フラグ skips that step and takes the number as written.
    state.flags = whole32(language::TextToNumber(interpreter::ResolveWithConstants(context, Table, value)));
}

void writeOptions(DialogState& state, HandlerContext&, const QString& value)
{
    state.flags = whole32(language::TextToNumber(value));
}

QString readFontSize(DialogState& state, HandlerContext&, const QString&)
{
    return QString::number(state.fontSize);
}

void writeFontSize(DialogState& state, HandlerContext&, const QString& value)
{
    // std::lround rounds halves away from zero and the result is clamped to the qint16 range, so
    // 10.5 becomes 11 and 40000 becomes 32767.
    state.fontSize = qint16(std::clamp(std::lround(language::TextToNumber(value)), -32768L, 32767L));
}

QString readColour(DialogState& state, HandlerContext&, const QString&)
{
    // Before any colour is set the stored text is empty, and toUInt reads that as 0.
    return interpreter::ColourToText(state.colour.toUInt());
}

void writeColour(DialogState& state, HandlerContext& context, const QString& value)
{
    // The colour is kept as decimal text of ParseColour's value; readColour turns it back into a
    // number with toUInt.
    state.colour = QString::number(interpreter::ParseColour(context, value));
}

QString readCustomColours(DialogState& state, HandlerContext&, const QString&)
{
    QStringList colours;
    // The sixteen custom colours read as one comma-separated row in the program's colour text.
    for (quint32 colour : state.customColours) colours.append(interpreter::ColourToText(colour));
    return colours.join(u',');
}

// Each row pairs a property name with its reader and writer. The rows for キャンセル and 作成した色 have no
// writer, so only the dialogs change them.
constexpr Row Rows[] = {
    {u"ファイル名", &readText<&DialogState::fileName>, &writeText<&DialogState::fileName>},
    {u"フィルタ", &readText<&DialogState::filter>, &writeText<&DialogState::filter>},
    {u"タイトル", &readText<&DialogState::title>, &writeText<&DialogState::title>},
    {u"色の詳細設定", &readOptions, &writeNamedOptions<ColourOptionTable>},
    {u"フォントの詳細設定", &readOptions, &writeNamedOptions<FontOptionTable>},
    {u"ファイルの詳細設定", &readOptions, &writeNamedOptions<FileOptionTable>},
    {u"フラグ", &readOptions, &writeOptions},
    {u"キャンセル", &readFlag<&DialogState::cancelled>, nullptr},
    {u"フォント名", &readText<&DialogState::fontName>, &writeText<&DialogState::fontName>},
    {u"フォントサイズ", &readFontSize, &writeFontSize},
    {u"色", &readColour, &writeColour},
    {u"太字", &readFlag<&DialogState::bold>, &writeFlag<&DialogState::bold>},
    {u"斜体", &readFlag<&DialogState::italic>, &writeFlag<&DialogState::italic>},
    {u"下線", &readFlag<&DialogState::underline>, &writeFlag<&DialogState::underline>},
    {u"取り消し線", &readFlag<&DialogState::strikeOut>, &writeFlag<&DialogState::strikeOut>},
    {u"作成した色", &readCustomColours, nullptr},
};

constexpr QStringView Names[] = {u"選択ウィンドウ"};

const DialogKind& dialogKind()
{
    // Built on first use and shared by every DialogSide; each call passes in its own state.
    static const DialogKind kind(Names, Rows);
    return kind;
}

// 選択: 「開くファイル」を選択 shows the dialog the word names, owned by the
// current window; the options set for it are gone afterwards.
void choose(language::StatementRecord& record, HandlerContext& context)
{
    DialogSide& side = context.side<DialogSide>();
    CommonDialogs& dialogs = side.dialogs();
    DialogState& state = dialogs.state();
    // The word is compared after StripDelimiters removes the 「」 pair, with a trim on both sides of
    // that step.
    const QString word = language::StripDelimiters(record.object.trimmed(), u"「", u"」").trimmed();
    // The registry's current window is the owner, so the dialog is modal to that window.
    QWidget* owner = side.objects().registry().currentWindow().widget;
    if (word == u"開くファイル") {
        dialogs.showOpen(owner);
    } else if (word == u"保存するファイル") {
        // Saving always asks before an overwrite, whatever options the program set; the OR keeps
        // the other options.
        state.flags |= ConfirmOverwrite;
        dialogs.showSave(owner);
    } else if (word == u"フォルダ") {
        dialogs.showFolder(owner);
    } else if (word == u"色") {
        dialogs.showColour(owner);
        // After a cancelled colour dialog, 色 reads 0 rather than the earlier colour.
        if (state.cancelled) state.colour = QStringLiteral("0");
    } else if (word == u"フォント") {
        dialogs.showFont(owner);
    } else if (word == u"ページ設定") {
        dialogs.showPageSetup(owner, true);
    } else {
        // An unknown word reports the error and returns before the reset below, so the options
        // already set remain for the next 選択.
        interpreter::ReportError(context, Message::ObjectNotSelectable, platform::IconWarning, word);
        return;
    }
    // Options last for one dialog only: they are cleared after each shown dialog, whether it was
    // answered or cancelled.
    state.flags = 0;
}

}  // namespace

// A console run answers from readLine; otherwise Qt's widget dialogs answer and readLine is
// dropped.
DialogSide::DialogSide(objects::ObjectSide& objects, bool console, std::function<bool(QString&)> readLine)
    : objects_(objects), dialogs_(console ? ConsoleDialogAnswers(std::move(readLine)) : WidgetDialogAnswers())
{}

void DialogSide::registerPseudoObjects(objects::PseudoObjects& table)
{
    dialogKind().registerWith(table, this);
}

void DialogSide::bindRows(interpreter::HandlerBindings& bindings)
{
    // The table is static so it outlives this call. addWithSide binds 選択 to this side, which
    // choose fetches back through context.side<DialogSide>().
    static constexpr interpreter::CommandRow Commands[] = {
        {u"選択", &choose},
    };
    bindings.addWithSide(Commands, this);
}

void DialogSide::readProperty(HandlerContext& context, const QString&, const QString& property,
                              const QString& arguments, QString& value)
{
    // Whenever the kind's read returns false, a SettingItemNotForObject warning names the
    // property.
    if (!dialogKind().read(dialogs_.state(), context, property, arguments, value))
        interpreter::ReportError(context, Message::SettingItemNotForObject, platform::IconWarning, property);
}

void DialogSide::writeProperty(HandlerContext& context, const QString&, const QString& property, const QString& value)
{
    // Whenever the kind's write returns false, the same warning names the property.
    if (!dialogKind().write(dialogs_.state(), context, property, value))
        interpreter::ReportError(context, Message::SettingItemNotForObject, platform::IconWarning, property);
}

}  // namespace qoz::dialogs
