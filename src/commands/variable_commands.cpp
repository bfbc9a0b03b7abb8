/*
 * Carries out the statements that change variables: assignment, arithmetic on a variable's value,
 * dictionary storage, structure definitions, and the local-variable setting. Each handler reads
 * its arguments from the statement record, resolves what it needs, and writes back through the
 * variable functions. The record's object and target decide which text is a value and which is a
 * name. The arithmetic commands change the found variable in place and give up quietly on any
 * conversion failure, while the dictionary commands report missing or unusable keys.
 * registerVariableCommands also binds the library-call command.
 */
#include "commands/variable_commands.h"

#include "commands/library_call_command.h"
#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/structures.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"
#include "language/dictionary.h"
#include "language/list_text.h"
#include "language/number_text.h"
#include "language/particles.h"
#include "language/text_helpers.h"
#include "platform/message_box_style.h"

#include <QStringList>
#include <QtNumeric>

#include <limits>

namespace qoz::commands {

using runtime::Message;

using namespace interpreter;

namespace {

// 「x」をAに入れ
void put(language::StatementRecord& record, interpreter::HandlerContext& context)
{
    // The target is a name and is never resolved. A setting word cannot be assigned to, and that
    // check comes before the empty-name check.
    const QString name = record.target;
    if (context.vocabulary().SettingTable.contains(name)) {
        ReportError(context, Message::AssignToCommand, platform::IconError, name);
        return;
    }
    if (name.isEmpty()) {
        ReportError(context, Message::CommandArgumentsMissing, platform::IconWarning);
        return;
    }
    interpreter::AssignVariable(context, name, interpreter::ResolveValue(context, record.object));
}

// 「1+2」を計算: the expression is a variable's value or the text as written,
// never resolved first.
void calculate(language::StatementRecord& record, interpreter::HandlerContext& context)
{
    QString expression = record.object;
    QString value;
    // A variable named by the object supplies its value as the expression. Otherwise the object
    // text itself is evaluated, so 「1+2」 gives 3.
    if (interpreter::ReadVariable(context, record.object, QString(), value)) expression = value;
    // The formatted number goes to the statement result, not to any variable.
    context.result() = language::FormatNumber(
        interpreter::EvaluateArithmetic(context, expression));
}

// The amount of 足せ and 引け: the resolved を argument, 1 when empty; false
// when it is not a number.
bool amountOf(language::StatementRecord& record, interpreter::HandlerContext& context, double& amount)
{
    const QString text = interpreter::ResolveValue(context, record.object);
    if (text.isEmpty()) {
        // An empty amount counts as one, so 足せ or 引け with no number changes the variable by 1.
        amount = 1;
        return true;
    }
    // Text that is not numeric fails the command rather than counting as zero.
    if (!language::IsNumericText(text)) return false;
    amount = language::TextToNumber(text);
    return true;
}

// Aに1を足せ: 16-bit arithmetic; any conversion or range failure leaves the
// variable as it was, silently.
void add(language::StatementRecord& record, interpreter::HandlerContext& context)
{
    language::Variable* variable = interpreter::FindVariable(context, record.target);
    double amount = 0;
    if (!variable || !amountOf(record, context, amount)) return;
    qint16 step = 0;
    qint16 current = 0;
    // Both numbers must fit 16 bits. For example, 30000 plus 3000 gives 33000, which is out of
    // range, so the variable keeps 30000.
    if (!language::ToInt16(amount, step)) return;
    if (!language::IsNumericText(variable->value())) return;
    if (!language::ToInt16(language::TextToNumber(variable->value()), current)) return;
    // The sum is computed in int so the range test below sees the true sum, not a wrapped 16-bit
    // one.
    const int sum = int(current) + int(step);
    if (sum < -32768 || sum > 32767) return;
    variable->setValue(QString::number(sum));
}

// Aに1を引け (or Aから): the amount as 32 bits, the current value as 16 bits, the
// difference in 32 bits.
void subtract(language::StatementRecord& record, interpreter::HandlerContext& context)
{
    QString from = QStringLiteral("から");
    // The から form is looked up only when there is no に target. The particle's text then names the
    // variable.
    if (record.target.isEmpty()) language::QueryParticles(record, {&from});
    const QString name = record.target.isEmpty() ? from : record.target;
    language::Variable* variable = interpreter::FindVariable(context, name);
    double amount = 0;
    if (!variable || !amountOf(record, context, amount)) return;
    qint32 step = 0;
    qint16 current = 0;
    // For example, 100 minus 100000 gives -99900, which is stored. It no longer fits 16 bits, so a
    // later 足せ or 引け on that variable does nothing.
    if (!language::ToInt32(amount, step)) return;
    if (!language::IsNumericText(variable->value())) return;
    if (!language::ToInt16(language::TextToNumber(variable->value()), current)) return;
    const qint64 difference = qint64(current) - qint64(step);
    if (difference < -2147483648LL || difference > 2147483647LL) return;
    variable->setValue(QString::number(difference));
}

// Position (1-based) of the first "の" outside brackets, or 0.
int firstNoOutsideBrackets(const QString& text)
{
    // Positions are reported 1-based, as IsInsideBrackets takes them, so 0 can mean that no の was
    // found outside brackets.
    for (qsizetype at = text.indexOf(u'の'); at >= 0; at = text.indexOf(u'の', at + 1))
        if (!language::IsInsideBrackets(text, int(at) + 1, language::AllBrackets, language::AllBracketsClose))
            return int(at) + 1;
    return 0;
}

// 「赤」を色辞書の「りんご」に辞書保存
void storeInDictionary(language::StatementRecord& record, interpreter::HandlerContext& context)
{
    const QString target = record.target;
    const int no = firstNoOutsideBrackets(target);
    // With の at 1-based position no, left(no - 1) is the text before it and mid(no) the text after
    // it. For example, 色辞書の「りんご」 gives 色辞書 and 「りんご」.
    const QString name = no > 0 ? language::trimSpaces(QStringView(target).left(no - 1)) : QString();
    const QString keyText = no > 0 ? language::trimSpaces(QStringView(target).mid(no)) : QString();
    // A target without the particle, or with nothing on either side of it, is reported as missing
    // arguments.
    if (name.isEmpty() || keyText.isEmpty()) {
        ReportError(context, Message::CommandArgumentsMissing, platform::IconWarning);
        return;
    }
    // Only the key is resolved. The dictionary name is used as written.
    const QString key = interpreter::ResolveValue(context, keyText);
    if (!language::IsDictionaryKeyStorable(key)) {
        ReportError(context, Message::DictionaryKeyInvalid, platform::IconWarning, key);
        return;
    }
    QString dictionary;
    // A dictionary that does not exist is first created empty. dictionary stays empty, so the key
    // is set into an empty text.
    if (!interpreter::ReadVariable(context, name, QString(), dictionary))
        interpreter::StoreVariable(context, name, QString());
    const QString value = interpreter::ResolveValue(context, record.object);
    interpreter::StoreVariable(context, name, language::DictionarySet(dictionary, key, value));
}

// Aを「x=long,$name=260」で辞書初期化
void initialiseDictionary(language::StatementRecord& record, interpreter::HandlerContext& context)
{
    QString definitionText = QStringLiteral("で");
    language::QueryParticles(record, {&definitionText});
    const QString name = record.object;
    if (name.isEmpty()) {
        ReportError(context, Message::CommandArgumentsMissing, platform::IconWarning);
        return;
    }
    // List separators are folded before splitting at commas, so the items split the way a list's
    // items would.
    const QString definition = language::FoldListSeparators(interpreter::ResolveValue(context, definitionText));

    // A variable that does not exist yet starts empty; it is created by the
    // store at the end, so a refused definition leaves nothing behind.
    QString dictionary;
    interpreter::ReadVariable(context, name, QString(), dictionary);

    QStringList keys;
    QStringList sizes;
    QStringList types;
    qint64 total = 0;
    for (QString item : definition.split(u',')) {
        // Numeric items are kept as written. Other items are unescaped before the = is looked for.
        if (!language::IsNumericText(item)) item = language::UnescapeField(item);
        const qsizetype equals = item.indexOf(u'=');
        // An item without = keeps its place with empty entries in all three lists, so positions
        // still line up across __Keys, __Size and __Type.
        if (equals < 0) {
            keys.append(QString());
            sizes.append(QString());
            types.append(QString());
            continue;
        }
        const QString key = language::trimSpaces(QStringView(item).left(equals));
        // One unusable key stops the whole definition before anything is stored.
        if (!language::IsDictionaryKeyStorable(key)) {
            ReportError(context, Message::DictionaryKeyInvalid, platform::IconWarning, key);
            return;
        }
        // The text after the first = is this member's declaration. Its size and type become the
        // entries at this item's position.
        const interpreter::MemberDeclaration member = interpreter::DeclareMember(key, item.mid(equals + 1));
        keys.append(key);
        sizes.append(QString::number(member.size));
        types.append(member.type);
        // Sizes are the program's own numbers: a sum beyond 64 bits stays at
        // the largest, which no structure can be built with.
        if (qAddOverflow(total, member.size, &total)) total = std::numeric_limits<qint64>::max();
        // Each member key is also set, empty, in the dictionary itself.
        dictionary = language::DictionarySet(dictionary, key, QString());
    }
    // The bookkeeping entries are written after every member. For x=long,$name=260 this gives
    // __Keys x,$name, with sizes and types in the same order and __Total their sum.
    dictionary = language::DictionarySet(dictionary, QStringLiteral("__Keys"), keys.join(u','));
    dictionary = language::DictionarySet(dictionary, QStringLiteral("__Size"), sizes.join(u','));
    dictionary = language::DictionarySet(dictionary, QStringLiteral("__Type"), types.join(u','));
    dictionary = language::DictionarySet(dictionary, QStringLiteral("__Total"), QString::number(total));
    interpreter::StoreVariable(context, name, dictionary);
}

// ここだけの変数は、A,B: new empty local entries; a name already local
// starts afresh.
void localVariablesSetting(language::StatementRecord& record, interpreter::HandlerContext& context)
{
    // Each listed name is trimmed and declared local. Empty items between commas are skipped.
    for (const QString& item : interpreter::ValueListItems(record.object)) {
        const QString name = language::trimSpaces(item);
        if (!name.isEmpty()) interpreter::DeclareLocalVariable(context, name);
    }
}

}  // namespace

void registerVariableCommands(HandlerBindings& bindings)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"入れ", &put},
        {u"計算", &calculate},
        {u"足せ", &add},
        {u"引け", &subtract},
        {u"辞書保存", &storeInDictionary},
        {u"辞書初期化", &initialiseDictionary},
    };
    bindings.add(Commands);
    static constexpr interpreter::SettingRow Settings[] = {
        {u"ここだけの変数", &localVariablesSetting},
    };
    bindings.add(Settings);
    // The library-call command is registered here as well, so it comes with these bindings.
    registerLibraryCallCommand(bindings);
}

}  // namespace qoz::commands
