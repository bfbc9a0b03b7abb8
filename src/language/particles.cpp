/*
 * Cuts a sentence at its particles by putting ParticleMark on both sides of each chosen occurrence
 * and splitting on that mark, so the pieces alternate argument, particle, argument, and the verb
 * comes last. ExtractParticles marks a StatementRecord's workText and stores it back, which lets
 * MatchMarkedParticles later read those marks without searching again. QueryParticles wraps
 * ExtractParticles one variable at a time. ExtractFunctionArguments marks a local copy and falls
 * back to a comma list when too few marks were made. When values are matched, に and へ count as one
 * particle.
 */
#include "language/particles.h"

#include "language/text_helpers.h"

namespace qoz::language {

namespace {

// "に" and "へ" are one particle for extraction.
inline QStringView sameParticle(QStringView particle)
{
    return particle == u"に" ? QStringView(u"へ") : particle;
}

// Last occurrence of `particle` followed by "、", else of `particle` alone,
// outside brackets. Returns a 1-based position or 0.
int findParticle(QStringView text, const QString& particle, int start = -1)
{
    // Trying the form with 、 first lets markAt take the comma along with the particle, so it does
    // not begin the next argument.
    const int withComma = FindLastOutsideBrackets(text, QString(particle + u'、'), start);
    return withComma > 0 ? withComma : FindLastOutsideBrackets(text, particle, start);
}

// Marks one particle occurrence; `dropComma` removes a "、" right after it.
QString markAt(const QString& text, int position, qsizetype length, bool dropComma)
{
    // position is 1-based, as FindLastOutsideBrackets returns it; at is the 0-based start of the
    // particle.
    const qsizetype at = position - 1;
    qsizetype after = at + length;
    if (dropComma && after < text.size() && text[after] == u'、') ++after;
    QString result;
    result.reserve(text.size() + 2);
    result += QStringView(text).left(at);
    result += ParticleMark;
    result += QStringView(text).mid(at, length);
    result += ParticleMark;
    result += QStringView(text).mid(after);
    return result;
}

}  // namespace

ParticleExtraction ExtractParticles(StatementRecord& record, const QStringList& particles)
{
    QString work = record.workText;
    for (const QString& particle : particles) {
        if (particle.isEmpty()) continue;
        const int position = findParticle(work, particle);
        if (position == 0) continue;
        // A mark just before the occurrence means this text is a particle an earlier list entry
        // already marked; marking it again would nest marks.
        if (position > 1 && work[position - 2] == ParticleMark) continue;
        work = markAt(work, position, particle.size(), true);
    }
    record.workText = work;

    QStringList values;
    values.reserve(particles.size());
    for (qsizetype i = 0; i < particles.size(); ++i) values.append(QString());

    ParticleExtraction result;
    const QStringList pieces = work.split(ParticleMark);
    // Odd-indexed pieces are particles and the piece before each is its argument. With を and へ,
    // 「abc」を「def」へ置き換え splits into 「abc」, を, 「def」, へ, 置き換え, giving object 「abc」, target 「def」,
    // verb 置き換え and args 「abc」, 「def」.
    for (qsizetype k = 1; k < pieces.size(); k += 2) {
        ++result.particleCount;
        QStringView piece = pieces[k];
        const QString before = trimSpaces(pieces[k - 1]);
        if (piece.size() == 1) {
            if (piece == u"を") {
                record.object = before;
            } else if (piece == u"へ" || piece == u"に") {
                record.target = before;
                result.targetFound = true;
            }
        }
        piece = sameParticle(piece);
        for (qsizetype i = 0; i < particles.size(); ++i)
            if (sameParticle(particles[i]) == piece) values[i] = before;
    }
    record.verb = pieces.last();
    record.args = values;
    return result;
}

void QueryParticles(StatementRecord& record, std::initializer_list<QString*> particles)
{
    QStringList list;
    list.reserve(qsizetype(particles.size()));
    for (QString* p : particles) list.append(*p);
    ExtractParticles(record, list);
    qsizetype i = 0;
    for (QString* p : particles) *p = record.args.value(i++);
}

void MatchMarkedParticles(StatementRecord& record, std::initializer_list<QString*> particles)
{
    QStringList wanted;
    for (QString* p : particles) {
        wanted.append(sameParticle(*p).toString());
        // Each variable is cleared first, so a particle with no marked piece ends up empty.
        p->clear();
    }
    const QStringList pieces = record.workText.split(ParticleMark);
    for (qsizetype k = 1; k < pieces.size(); k += 2) {
        const QStringView piece = sameParticle(pieces[k]);
        qsizetype i = 0;
        for (QString* p : particles) {
            if (wanted[i++] == piece) *p = pieces[k - 1];
        }
    }
}

QStringList ExtractFunctionArguments(const QString& text, const QStringList& particles, int flags)
{
    QString work = text;
    for (const QString& particle : particles) {
        if (particle.isEmpty()) continue;
        int start = -1;
        while (true) {
            const int position = findParticle(work, particle, start);
            if (position == 0) break;
            const qsizetype after = position - 1 + particle.size();
            if (after < work.size() && work[after] == ParticleMark) {
                // A mark right after the occurrence means it is the particle text of an earlier
                // marking; the search restarts before it.
                start = position - 1;  // already marked: look further back
                if (start < 1) break;
                continue;
            }
            work = markAt(work, position, particle.size(), false);
            break;
        }
    }

    // count() sees two marks for every particle that was marked.
    if (work.count(ParticleMark) < flags) {
        // Positional: a comma list, cut at the separators outside （） and 「」.
        // The unmarked text is cut, so no mark ever reaches a value.
        QStringList pieces;
        int from = 0;
        while (true) {
            // For a 1-based separator position s, the piece ends at index s-2 and the next one
            // starts at index s, stepping over the one-character separator.
            const int separator = NextListSeparator(text, from);
            if (separator == 0) break;
            pieces.append(text.mid(from, separator - 1 - from));
            from = separator;
        }
        pieces.append(text.mid(from));
        return pieces;
    }

    // Here markAt kept a 、 after a particle; it is removed now so it does not lead the following
    // argument.
    work.replace(QString(ParticleMark) + u'、', QString(ParticleMark));
    QStringList values;
    for (qsizetype i = 0; i < particles.size(); ++i) values.append(QString());
    const QStringList pieces = work.split(ParticleMark);
    for (qsizetype k = 1; k < pieces.size(); k += 2) {
        const QStringView piece = sameParticle(pieces[k]);
        for (qsizetype i = 0; i < particles.size(); ++i)
            if (sameParticle(particles[i]) == piece) values[i] = trimSpaces(pieces[k - 1]);
    }
    return values;
}

}  // namespace qoz::language
