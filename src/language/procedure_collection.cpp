#include "language/procedure_collection.h"

#include "language/text_helpers.h"

namespace qoz::language {

void CollectProcedures(const ProgramEntry& entry, int programIndex, interpreter::NameTable& procedures)
{
    const StatementList& statements = *entry.statements;
    for (size_t i = 0; i < statements.size(); ++i) {
        const QString& text = statements[i].text;
        if (!text.startsWith(u"手順は　")) continue;
        QString name = text.mid(4);
        QString parameters;
        const qsizetype bracket = name.indexOf(u'（');
        if (bracket >= 0) {
            parameters = FoldListSeparators(StripDelimiters(name.mid(bracket), u"（", u"）"));
            name = name.left(bracket);
        }
        interpreter::xxCmdData procedure;
        procedure.Name = name;
        procedure.Value = parameters;
        procedure.FuncPnt = qint32(i + 1);
        procedure.Num = qint16(programIndex);
        const QString key = name.startsWith(u'!') ? name.mid(1) : name;
        procedures.remove(key);
        procedures.add(std::move(procedure), key);
    }
}

}  // namespace qoz::language
