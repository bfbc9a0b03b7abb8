/*
 * A lookup from folded object names to the identifiers that plug-in and extension objects are made
 * from. reset fills it from BuiltInExtensions, and add extends it. Besides the map it keeps
 * firstKeys_, the folded first character of each registered name's key, so mayHold can turn most
 * names away after one character. Both reset and add update the map and the set together, and
 * lookups key a name with ObjectNameKey just as registration does.
 */
#include "objects/extension_table.h"

#include "objects/object_names.h"

namespace qoz::objects {

namespace {

struct BuiltInExtension {
    QStringView name;
    QStringView identifier;
};

constexpr BuiltInExtension BuiltInExtensions[] = {
    {u"メール", u"QozExtra.MailClass"},
    {u"スージー", u"QozExtra.Susie"},
    {u"エクセル", u"QozExtra.OfficeExcel"},
    {u"ワード", u"QozExtra.OfficeWord"},
    {u"ＣＰＵ", u"QozExtra.InfoCPU"},
    {u"ＦＴＰ", u"QozExtra.FTP"},
    {u"バイナリ操作", u"QozExtra.Binary"},
    {u"ファイル情報", u"QozExtra.File"},
    {u"メモリ", u"QozExtra.InfoMemory"},
    {u"マウスカーソル", u"QozExtra.Mouse"},
    {u"ダイレクト３Ｄ", u"QozDirectX.Dx3DQoz"},
    {u"ダイレクトサウンド", u"QozDirectX.DxSdQoz"},
};

}  // namespace

QChar ExtensionTable::firstKey(const QString& name)
{
    const QString key = ObjectNameKey(QStringView(name).trimmed().left(2).toString());
    return key.isEmpty() ? QChar() : key.front().toCaseFolded();
}

bool ExtensionTable::mayHold(const QString& name) const
{
    qsizetype at = 0;
    while (at < name.size() && name.at(at).isSpace()) ++at;
    // A blank name is never held.
    if (at == name.size()) return false;
    // A full-width character is its own key but for its case; only a
    // half-width one (ASCII, half-width kana) needs the key worked out.
    const QChar first = name.at(at);
    const char16_t code = first.unicode();
    // Example: "ﾒｰﾙ" starts half-width, so its key is worked out as "メ"; "メール" starts full-width
    // and is looked up by its own character, case folded.
    if (code < 0x80 || (code >= 0xFF61 && code <= 0xFF9F)) return firstKeys_.contains(firstKey(name));
    return firstKeys_.contains(first.toCaseFolded());
}

void ExtensionTable::reset()
{
    identifiers_.clear();
    firstKeys_.clear();
    for (const BuiltInExtension& extension : BuiltInExtensions) {
        identifiers_[ObjectNameKey(extension.name.toString())] = extension.identifier.toString();
        firstKeys_.insert(firstKey(extension.name.toString()));
    }
}

QString ExtensionTable::identifier(const QString& name) const
{
    const auto found = identifiers_.find(ObjectNameKey(name));
    return found == identifiers_.end() ? QString() : found->second;
}

bool ExtensionTable::add(const QString& name, const QString& identifier)
{
    // operator[] makes an empty entry for a new key; an existing entry keeps its identifier.
    QString& entry = identifiers_[ObjectNameKey(name)];
    if (!entry.isEmpty()) return false;
    entry = identifier;
    firstKeys_.insert(firstKey(name));
    return true;
}

}  // namespace qoz::objects
