#include "language/procedure_collection.h"

#include "language/text_helpers.h"

namespace qoz::language {

std::vector<ProcedureHeading> FindProcedureHeadings(const ProgramEntry& entry)
{
    std::vector<ProcedureHeading> headings;
    const StatementList& statements = *entry.statements;
    for (size_t i = 0; i < statements.size(); ++i) {
        const QString& text = statements[i].text;
        if (!text.startsWith(u"手順は　")) continue;
        ProcedureHeading heading;
        heading.name = text.mid(4);
        const qsizetype bracket = heading.name.indexOf(u'（');
        if (bracket >= 0) {
            // E.g. 描く（長さ、角度） gives name 描く and parameters 長さ,角度; when the text does not end in ）,
            // the brackets are kept in the parameters.
            heading.parameters = FoldListSeparators(StripDelimiters(heading.name.mid(bracket), u"（", u"）"));
            heading.name = heading.name.left(bracket);
        }
        heading.firstStatement = int(i + 1);
        headings.push_back(std::move(heading));
    }
    return headings;
}

}  // namespace qoz::language
