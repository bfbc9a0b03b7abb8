// The media pseudo-objects as kinds: each answers exactly the properties
// the vocabulary lists for its word, so that the vocabulary export and a
// run agree on what ＣＤの時間 or ＭＰ３のジャンル is.

#include "interpreter/property_table.h"
#include "media/media_properties.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using namespace Qt::StringLiterals;

QStringList sorted(QSet<QString> names)
{
    QStringList list(names.begin(), names.end());
    list.sort();
    return list;
}

// The first names of the vocabulary's rows that list `word` among their kinds.
QSet<QString> listedFor(const QString& word)
{
    QSet<QString> names;
    for (const interpreter::PropertyDescription& row : interpreter::PropertyVocabulary::get().rows())
        if (row.kinds.contains(word)) names.insert(row.names.value(0));
    return names;
}

TEST(MediaProperties, EveryKindHasTheRowsTheVocabularyListsForIt)
{
    QSet<QString> everyKind;
    for (const media::MediaKind* kind : media::MediaKinds()) {
        QSet<QString> rows;
        for (const media::MediaKind::Row& row : kind->rows()) rows.insert(row.name.toString());
        const QString word = kind->word().toString();
        EXPECT_EQ(sorted(rows), sorted(listedFor(word))) << word.toStdString();
        everyKind.unite(rows);
    }
    // メディア is whichever kind is open, so it has the properties of all.
    EXPECT_EQ(sorted(everyKind), sorted(listedFor(media::MediumWord.toString())));
}

TEST(MediaProperties, KindsAreCalledByTheirNamesInEitherWidth)
{
    const auto kindCalled = [](const QString& name) -> QString {
        for (const media::MediaKind* kind : media::MediaKinds())
            if (kind->isCalled(name)) return kind->word().toString();
        return QString();
    };
    const struct {
        QString name;
        QString kind;
    } cases[] = {
        {u"ＣＤ"_s, u"ＣＤ"_s},
        {u"cd"_s, u"ＣＤ"_s},
        {u"MIDI"_s, u"ＭＩＤＩ"_s},
        {u"動画"_s, u"ビデオ"_s},
        {u"ﾋﾞﾃﾞｵ"_s, u"ビデオ"_s},
        {u" ＭＰ3 "_s, u"ＭＰ３"_s},
        {u"メディア"_s, QString()},
        {u"ＭＩＤＩ２"_s, QString()},
    };
    for (const auto& c : cases) EXPECT_EQ(kindCalled(c.name), c.kind) << c.name.toStdString();
}

}  // namespace
}  // namespace qoz::testing
