/*
 * Turns Japanese text into its katakana reading by running MeCab over it and putting each word's
 * dictionary reading in place of the word. instance() opens one service over the first candidate
 * folder that holds sys.dic. The constructor builds the tagger. reading() walks MeCab's node list
 * and copies the bytes between words as written. Without a dictionary the service stays
 * unavailable, and reading() returns false.
 */
#include "platform/reading_service.h"

#include <QFileInfo>
#include <QStringList>

#include <mecab.h>

#include <string>

namespace qoz::platform {

namespace {

// Where Debian and Ubuntu install mecab-ipadic-utf8.
constexpr const char* DictionaryCandidates[] = {
    "/var/lib/mecab/dic/ipadic-utf8",
    "/usr/lib/x86_64-linux-gnu/mecab/dic/ipadic-utf8",
    "/usr/lib/aarch64-linux-gnu/mecab/dic/ipadic-utf8",
    "/usr/lib/mecab/dic/ipadic-utf8",
    "/usr/share/mecab/dic/ipadic-utf8",
};

// The reading is the eighth field of an IPA dictionary feature:
// part of speech (4 fields), conjugation type, form, base form, reading,
// pronunciation. Unknown words carry only the first seven.
constexpr int ReadingField = 7;

QString readingOfFeature(const char* feature)
{
    const QStringList fields = QString::fromUtf8(feature).split(u',');
    // Unknown words carry only seven fields, so they give no reading and their surface is kept; a
    // "*" in the field means no reading too.
    if (fields.size() <= ReadingField) return QString();
    const QString reading = fields[ReadingField];
    return reading == u"*" ? QString() : reading;
}

}  // namespace

struct ReadingService::Tagger {
    mecab_t* mecab = nullptr;
};

QString ReadingService::dictionaryFolder()
{
    for (const char* folder : DictionaryCandidates) {
        const QString path = QString::fromUtf8(folder);
        if (QFileInfo::exists(path + QStringLiteral("/sys.dic"))) return path;
    }
    return QString();
}

ReadingService& ReadingService::instance()
{
    static ReadingService service(dictionaryFolder());
    return service;
}

ReadingService::ReadingService(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo::exists(folder + QStringLiteral("/sys.dic"))) return;
    // The system's mecabrc may name another dictionary: an empty resource
    // file leaves only the folder given here.
    const QByteArray arguments = QByteArrayLiteral("-r /dev/null -d ") + folder.toUtf8();
    mecab_t* mecab = mecab_new2(arguments.constData());
    if (!mecab) return;
    tagger_ = new Tagger{mecab};
}

ReadingService::~ReadingService()
{
    if (tagger_) mecab_destroy(tagger_->mecab);
    delete tagger_;
}

bool ReadingService::reading(const QString& text, QString& result)
{
    if (!tagger_) return false;
    result.clear();
    if (text.isEmpty()) return true;
    // toStdString gives UTF-8, the encoding of the ipadic-utf8 dictionary. Node surfaces point
    // into this buffer, so byte offsets come from pointer differences.
    const std::string input = text.toStdString();
    const mecab_node_t* node = mecab_sparse_tonode2(tagger_->mecab, input.data(), input.size());
    if (!node) return false;
    std::size_t consumed = 0;
    for (; node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
        const std::size_t start = std::size_t(node->surface - input.data());
        // MeCab skips white space between words, so the bytes from the last word's end to this
        // word's start are copied as written. For example, in "猫 犬" the first word ends at byte 3
        // and the second starts at byte 4, so the space is copied.
        if (start > consumed) result += QString::fromUtf8(input.data() + consumed, qsizetype(start - consumed));
        const QString surface = QString::fromUtf8(node->surface, node->length);
        const QString reading = readingOfFeature(node->feature);
        result += reading.isEmpty() ? surface : reading;
        consumed = start + node->length;
    }
    // Text after the last word, such as trailing white space, is kept.
    if (consumed < input.size())
        result += QString::fromUtf8(input.data() + consumed, qsizetype(input.size() - consumed));
    return true;
}

}  // namespace qoz::platform
