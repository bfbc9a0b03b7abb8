#include "language/source_preparation.h"

#include "language/particles.h"
#include "language/text_helpers.h"

#include <vector>

namespace qoz::language {

namespace {

// Counts brackets of one kind the way the bracket check does: the full-width
// form is searched first and the half-width one only after the last
// full-width hit, so "(A（B）" never reaches its "(".
int countBracketsOutsideQuotes(const QString& line, QChar fullWidth, QChar halfWidth)
{
    int count = 0;
    qsizetype from = 0;
    bool halfWidthPhase = false;
    // One reading of the line for all the brackets, not one for each.
    BracketWalk quotes(line, u"「", u"」");
    while (true) {
        qsizetype at = halfWidthPhase ? -1 : line.indexOf(fullWidth, from);
        if (at < 0) {
            halfWidthPhase = true;
            at = line.indexOf(halfWidth, from);
        }
        if (at < 0) return count;
        if (!quotes.insideAt(at)) ++count;
        from = at + 1;
    }
}

void checkBrackets(const QString& line, int lineNumber, const PreparationServices& services, bool& reported)
{
    const int opens = countBracketsOutsideQuotes(line, u'（', u'(');
    const int closes = countBracketsOutsideQuotes(line, u'）', u')');
    if (opens == closes) return;
    reported = true;
    if (services.report)
        services.report(opens > closes ? PreparationProblem::ClosingBracketsMissing
                                       : PreparationProblem::OpeningBracketsMissing,
                        qAbs(opens - closes),
                        lineNumber,
                        QString());
}

QString removeComment(const QString& line)
{
    int at = FindOutsideBrackets(line, u"’");
    if (at == 0) at = FindOutsideBrackets(line, u"'");
    return at == 0 ? line : line.left(at - 1);
}

// Position of the assignment mark and its length, or 0.
int findAssignmentMark(const QString& line, int& length)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype at = line.indexOf(u'は', from);
        if (at < 0 || at + 1 >= line.size()) break;
        const QChar next = line[at + 1];
        if ((next == u'、' || next == u' ' || next == u'　')
            && !IsInsideBrackets(line, int(at) + 1, AllBrackets, AllBracketsClose)) {
            length = 2;
            return int(at) + 1;
        }
        from = at + 1;
    }
    for (qsizetype i = 0; i < line.size(); ++i) {
        if ((line[i] == u'=' || line[i] == u'＝')
            && !IsInsideBrackets(line, int(i) + 1, AllBrackets, AllBracketsClose)) {
            length = 1;
            return int(i) + 1;
        }
    }
    return 0;
}

}  // namespace

QStringList splitProgramLines(const QString& program)
{
    QString text = program;
    text.remove(u'\t');
    return text.split(QStringLiteral("\r\n"));
}

void PrepareLines(QStringList& lines, const PreparationServices& services)
{
    QString pending;
    int pendingCount = 0;
    bool bracketReported = false;
    for (int j = 0; j < lines.size(); ++j) {
        QString line = removeComment(lines[j]);
        if (line.endsWith(u'、')) {
            pending += line;
            line.clear();
            ++pendingCount;
        } else if (line.endsWith(u'_')) {
            pending += line.left(line.size() - 1) + QStringLiteral("\r\n");
            line.clear();
            ++pendingCount;
        } else if (pendingCount == 0) {
            // Only the first unbalanced line is reported; the rest of the
            // program is still prepared normally.
            if (!bracketReported) checkBrackets(line, j + 1, services, bracketReported);
        } else {
            lines[j - pendingCount] = pending + line;
            line.clear();
            pending.clear();
            pendingCount = 0;
        }
        lines[j] = trimSpaces(line);
    }
    // A continuation on the last line has nothing to join with: keep it on
    // its first line rather than losing it.
    if (pendingCount > 0) {
        const int first = int(lines.size()) - pendingCount;
        lines[first] = trimSpaces(pending);
    }
}

StatementRecord ClassifyStatement(const QString& line, const PreparationServices& services)
{
    StatementRecord record;
    if (line.isEmpty()) return record;
    record.text = line;
    record.workText = line;

    if (line.startsWith(u"手順は　")) {
        record.kind = StatementKind::ProcedureHeader;
        return record;
    }
    if (line == u"終わり") {
        record.kind = StatementKind::ProcedureEnd;
        return record;
    }
    if (line.endsWith(u'：')) {
        record.kind = StatementKind::Label;
        return record;
    }
    if (line.startsWith(u"もし　") || line.startsWith(u"もし ") || line.startsWith(u"もし、")) {
        record.kind = StatementKind::Condition;
        record.verb = QStringLiteral("もし");
        record.object = line.mid(3);
        return record;
    }
    if (FindLastOutsideBrackets(line, u"。") > 0) {
        record.kind = StatementKind::MultiSentence;
        return record;
    }

    int markLength = 0;
    const int mark = findAssignmentMark(line, markLength);
    const int objectParticle = FindLastOutsideBrackets(line, u"を");
    if (mark > 0 && objectParticle == 0) {
        record.verb = trimSpaces(QStringView(line).left(mark - 1));
        record.object = trimSpaces(QStringView(line).mid(mark - 1 + markLength));
        if (services.lookupSetting && services.lookupSetting(record.verb, record)) {
            record.kind = StatementKind::Setting;
        } else if (record.verb.contains(u'の')) {
            record.kind = StatementKind::PropertyAssignment;
        } else {
            record.kind = StatementKind::Assignment;
        }
        return record;
    }

    record.kind = StatementKind::Command;
    static const QStringList classificationParticles{QStringLiteral("を"), QStringLiteral("へ"), QStringLiteral("に")};
    const ParticleExtraction found = ExtractParticles(record, classificationParticles);
    if (found.particleCount == 0) {
        qsizetype space = line.indexOf(u'　');
        if (space < 0) space = line.indexOf(u' ');
        if (space < 0) {
            record.verb = line;
        } else {
            record.verb = line.left(space);
            record.object = line.mid(space + 1);
        }
    } else if (found.particleCount == 1 && !record.target.isEmpty()
               && (line.contains(u"へ　") || line.contains(u"へ "))) {
        // 右へ　90: the direction word is the verb and the number its argument.
        const QStringList pieces = record.workText.split(ParticleMark);
        record.verb = pieces.value(0) + QStringLiteral("へ");
        record.object = trimSpaces(pieces.value(2));
    }
    record.verb = trimSpaces(record.verb);
    return record;
}

StatementList PrepareProgram(const QString& program, const PreparationServices& services)
{
    QStringList lines = splitProgramLines(program);
    PrepareLines(lines, services);
    StatementList records;
    records.reserve(lines.size());
    for (const QString& line : lines) records.push_back(ClassifyStatement(line, services));
    return records;
}

namespace {

// The name a message gives the entry's file: a referenced program's own
// name, else the file part of its path.
QString fileNameOf(const ProgramEntry& entry)
{
    if (!entry.name.isEmpty()) return entry.name;
    return entry.path.mid(qMax(entry.path.lastIndexOf(u'/'), entry.path.lastIndexOf(u'\\')) + 1);
}

}  // namespace

BlockMatching MatchIfBlocks(ProgramEntry& entry, const PreparationServices& services)
{
    const StatementList& statements = *entry.statements;
    const int count = int(statements.size());
    entry.ifDepth = QVector<qint32>(count, 0);
    entry.ifMatched = QVector<bool>(count, false);
    // The opening lines of the blocks that are open at the line looked at;
    // a line's depth is how many of them enclose it, and a block's
    // もし終わり belongs to the block it closes.
    std::vector<int> open;
    for (int i = 0; i < count; ++i) {
        const QString& text = statements[size_t(i)].text;
        const int depth = int(open.size());
        entry.ifDepth[i] = depth;
        entry.ifMatched[i] = depth > 0;
        if (!text.startsWith(u"もし")) continue;
        if (text == u"もし終わり") {
            if (depth > 0) {
                open.pop_back();
                continue;
            }
            // A stray もし終わり at the top level ends the matching there:
            // the blocks after it are left as they are.
            entry.ifDepth[i] = 1;
            entry.ifMatched[i] = true;
            return BlockMatching::Matched;
        }
        if (!text.endsWith(u"なら")) continue;
        if (depth >= MaxIfNesting) {
            if (services.report)
                services.report(PreparationProblem::IfNestingTooDeep, MaxIfNesting, i + 1, fileNameOf(entry));
            return BlockMatching::TooDeep;
        }
        open.push_back(i);
    }
    if (open.empty()) return BlockMatching::Matched;
    // The innermost block left open is the one named.
    if (services.report) services.report(PreparationProblem::IfEndMissing, 1, open.back() + 1, fileNameOf(entry));
    return BlockMatching::IfEndMissing;
}

}  // namespace qoz::language
