// 関連づけ and the association form of 削除: the file type lives in the
// registry's HKEY_CLASSES_ROOT as programs expect to read it back, and on the
// desktop as a MIME type with a default application, so that opening a file
// of that extension runs the command.

#include "commands/file_command_forms.h"

#include "interpreter/handler.h"
#include "interpreter/protection.h"
#include "interpreter/value_resolver.h"
#include "language/particles.h"
#include "language/text_helpers.h"
#include "platform/file_associations.h"
#include "platform/registry_store.h"

namespace qoz::commands {

using namespace interpreter;

namespace {

const QString ClassesRoot = QStringLiteral("HKEY_CLASSES_ROOT");

// The keys that 関連づけ makes below a type name, deepest first.
const QStringList TypeSubkeys = {
    QStringLiteral("\\shell\\open\\command"),
    QStringLiteral("\\shell\\open"),
    QStringLiteral("\\shell"),
    QStringLiteral("\\DefaultIcon"),
};

// 「.txt」 and 「txt」 name the same extension.
QString extensionOf(const QString& text)
{
    return text.startsWith(u'.') ? text.mid(1) : text;
}

QString typeNameOf(const platform::RegistryStore& store, const QString& extension)
{
    platform::RegistryStore::Value value;
    if (!store.value(ClassesRoot, u'.' + extension, QString(), value)) return QString();
    return value.text;
}

}  // namespace

void Associate(language::StatementRecord& record, HandlerContext& context)
{
    if (!ProtectionGate(context, ProtectionCategories::Registry, record)) return;
    QString as = QStringLiteral("として");
    QString with = QStringLiteral("で");
    language::QueryParticles(record, {&as, &with});
    const QString description = ResolveValue(context, as);
    const QString extension = extensionOf(ResolveValue(context, record.object));
    const QString command = ResolveValue(context, record.target);
    const QString icon = ResolveValue(context, with);
    if (extension.isEmpty()) return;

    // Failures are not reported: the program can look at the registry.
    platform::RegistryStore store;
    QString typeName = typeNameOf(store, extension);
    if (typeName.isEmpty()) {
        typeName = extension.toUpper() + QStringLiteral("File");
        store.setText(ClassesRoot, u'.' + extension, QString(), typeName);
    }
    store.setText(ClassesRoot, typeName, QString(), description);
    store.setText(ClassesRoot, typeName + TypeSubkeys[0], QString(), command);
    store.setText(ClassesRoot, typeName + TypeSubkeys[3], QString(), icon.isEmpty() ? command : icon);

    platform::AssociateFileType({extension, command, icon, description.isEmpty() ? typeName : description});
}

// The type's keys go only while nothing but what 関連づけ made is below them;
// the extension's own key stays, as a type another program shares would.
void RemoveAssociation(language::StatementRecord& record, HandlerContext& context, const QString& written)
{
    if (!ProtectionGate(context, ProtectionCategories::System, record)) return;
    const int no = language::FindOutsideBrackets(written, u"の");
    if (no == 0) return;
    const QString extension = extensionOf(
        ResolveValue(context, language::trimSpaces(QStringView(written).left(no - 1))));
    if (extension.isEmpty()) return;

    platform::RegistryStore store;
    const QString typeName = typeNameOf(store, extension);
    if (!typeName.isEmpty()) {
        for (const QString& subkey : TypeSubkeys) store.deleteKey(ClassesRoot, typeName + subkey, false);
        store.deleteKey(ClassesRoot, typeName, false);
    }
    platform::RemoveFileTypeAssociation(extension);
}

}  // namespace qoz::commands
