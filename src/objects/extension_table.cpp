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

void ExtensionTable::reset()
{
    identifiers_.clear();
    for (const BuiltInExtension& extension : BuiltInExtensions)
        identifiers_[ObjectNameKey(extension.name.toString())] = extension.identifier.toString();
}

QString ExtensionTable::identifier(const QString& name) const
{
    const auto found = identifiers_.find(ObjectNameKey(name));
    return found == identifiers_.end() ? QString() : found->second;
}

bool ExtensionTable::add(const QString& name, const QString& identifier)
{
    QString& entry = identifiers_[ObjectNameKey(name)];
    if (!entry.isEmpty()) return false;
    entry = identifier;
    return true;
}

}  // namespace qoz::objects
