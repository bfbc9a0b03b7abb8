#pragma once

#include "language/statement_record.h"

#include <QStringList>

#include <initializer_list>

// Arguments are found by the particle after them, never by position:
// 「abc」を「def」へ置き換え. These routines cut a sentence at its particles and
// hand each argument's text over unevaluated.
namespace qoz::language {

struct ParticleExtraction {
    int particleCount = 0;     // particle pieces in the split WorkText
    bool targetFound = false;  // a へ / に piece was among them
};

// Marks the listed particles in record.workText and fills args (one per list
// entry), object, target and verb from the split.
ParticleExtraction ExtractParticles(StatementRecord& record, const QStringList& particles);

// Each variable holds a particle on entry and its argument text on return.
void QueryParticles(StatementRecord& record, std::initializer_list<QString*> particles);

// As QueryParticles, but only particles already marked are matched and the
// values are the untrimmed segments.
void MatchMarkedParticles(StatementRecord& record, std::initializer_list<QString*> particles);

// A function's arguments: by particle, or by position (a comma list) when
// fewer marks than `flags` were made.
QStringList ExtractFunctionArguments(const QString& text, const QStringList& particles, int flags);

}  // namespace qoz::language
