/*
 * Turns an editor's breakpoint requests for one file into engine breakpoints. BreakableLines
 * prepares the file as a run would and keeps the lines whose statements can stop. PlaceBreakpoints
 * moves each asked line forward onto the nearest such line, converts its condition with
 * EditorCondition and parses its hit count. It builds one answer per request, in the request's
 * order.
 */
#include "app/dap_breakpoints.h"

#include "container/program_file.h"
#include "language/source_preparation.h"

#include <QJsonObject>

#include <algorithm>

namespace qoz::app {

std::vector<int> BreakableLines(const QString& path)
{
    QString text;
    // Any outcome but Read gives the empty list, which PlaceBreakpoints takes as knowing nothing
    // of the file's lines.
    if (container::readProgramFile(path, text) != container::ProgramFileRead::Read) return {};
    // Prepared as a run prepares it, quietly: only the lines' kinds matter.
    const language::PreparationServices services{
        [](const QString&, language::StatementRecord&) { return false; },
        [](language::PreparationProblem, int, int, const QString&) {}};
    const language::StatementList statements = language::PrepareProgram(text, services);
    std::vector<int> lines;
    // The i-th prepared statement is taken as line i+1, and since i only grows the list comes out
    // ascending, as the binary search in PlaceBreakpoints needs.
    for (size_t i = 0; i < statements.size(); ++i) {
        const language::StatementRecord& record = statements[i];
        if (record.text.isEmpty() || record.kind == language::StatementKind::ProcedureHeader
            || record.kind == language::StatementKind::ProcedureEnd)
            continue;
        lines.push_back(int(i) + 1);
    }
    return lines;
}

QString EditorCondition(const QString& text)
{
    // Two-character signs come before their one-character prefixes, so that ">=" is not read as
    // ">" and then "="; "==" and "=" both become a single ＝. For example a>=1 becomes a＞＝1.
    static const std::pair<QStringView, QStringView> signs[] = {
        {u">=", u"＞＝"}, {u"<=", u"＜＝"}, {u"<>", u"＜＞"}, {u"!=", u"！＝"},
        {u"==", u"＝"},   {u"=", u"＝"},    {u">", u"＞"},    {u"<", u"＜"},
    };
    QString result;
    result.reserve(text.size());
    int quoted = 0;       // 「」 open
    bool doubled = false;  // inside "" (a type test's word)
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        // 「」 nest by count, and a stray 」 never takes the count below zero; a double quote only
        // toggles outside 「」.
        if (c == u'「') ++quoted;
        if (c == u'」' && quoted > 0) --quoted;
        if (c == u'"' && quoted == 0) doubled = !doubled;
        if (quoted == 0 && !doubled) {
            bool matched = false;
            for (const auto& [sign, own] : signs) {
                if (QStringView(text).mid(i).startsWith(sign)) {
                    result += own;
                    i += sign.size();
                    matched = true;
                    break;
                }
            }
            if (matched) continue;
            if (c == u'　') {
                result += u' ';
                ++i;
                continue;
            }
        }
        result += c;
        ++i;
    }
    return result.trimmed();
}

PlacedBreakpoints PlaceBreakpoints(const QString& path, const QJsonArray& requested)
{
    const std::vector<int> breakable = BreakableLines(path);
    PlacedBreakpoints placed;
    for (const QJsonValue& value : requested) {
        const QJsonObject asked = value.toObject();
        int line = asked.value(QStringLiteral("line")).toInt();
        QJsonObject answer;
        bool verified = line > 0;
        // A file that cannot be read yet keeps its lines as they are asked.
        if (verified && !breakable.empty()) {
            const auto at = std::lower_bound(breakable.begin(), breakable.end(), line);
            if (at == breakable.end()) {
                verified = false;
                answer.insert(QStringLiteral("message"), QStringLiteral("No statement at or after this line."));
            } else {
                line = *at;
            }
        }
        interpreter::Breakpoint breakpoint;
        breakpoint.line = line;
        breakpoint.condition = EditorCondition(asked.value(QStringLiteral("condition")).toString());
        breakpoint.logMessage = asked.value(QStringLiteral("logMessage")).toString();
        const QString hits = asked.value(QStringLiteral("hitCondition")).toString();
        if (!interpreter::HitCondition::Parse(hits, breakpoint.hits)) {
            verified = false;
            answer.insert(QStringLiteral("message"),
                          QStringLiteral("The hit count \"") + hits
                              + QStringLiteral("\" is none of N, = N, > N, >= N, < N, <= N or % N."));
        }
        // Every request gets an answer, but only verified breakpoints reach the engine; a missing
        // or non-positive line (toInt gives 0) is answered unverified.
        if (verified) placed.breakpoints.append(breakpoint);
        answer.insert(QStringLiteral("verified"), verified);
        answer.insert(QStringLiteral("line"), line);
        placed.answered.append(answer);
    }
    return placed;
}

}  // namespace qoz::app
