#pragma once

#include <QString>

#include <memory>

// Readings of Japanese texts from MeCab with the IPA dictionary (UTF-8).
// One service for the process, created on first use: ふりがな uses it, and
// so does 並び替え in 漢字順.
namespace qoz::platform {

class ReadingService {
public:
    // The process's service over dictionaryFolder(), opened on the first
    // call.
    static ReadingService& instance();

    // A service over the dictionary in `folder` (unavailable when there is
    // none there).
    explicit ReadingService(const QString& folder);

    ~ReadingService();
    ReadingService(const ReadingService&) = delete;
    ReadingService& operator=(const ReadingService&) = delete;

    // False when the dictionary could not be found or opened.
    bool isAvailable() const { return tagger_ != nullptr; }

    // The reading of `text` as the dictionary writes readings, in katakana:
    // each word's reading; words without one (Latin letters, digits,
    // symbols, unknown words) and the white space between words are kept as
    // written. False when the service is not available.
    bool reading(const QString& text, QString& result);

    // The folder of the UTF-8 IPA dictionary, or "" when none is installed.
    static QString dictionaryFolder();

private:
    struct Tagger;
    Tagger* tagger_ = nullptr;
};

}  // namespace qoz::platform
