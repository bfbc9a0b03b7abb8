#pragma once

#include "language/text_hash.h"

#include <QString>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// What a text alone decides is worked out once and kept: per statement in
// its record's StatementMemo, per value text in the engine's TextMemo. Both
// hold immutable entries by shared pointer, so a caller that keeps its
// pointer is safe even if the memo drops the entry while a nested
// evaluation runs. Neither ever holds what a value decides.
namespace qoz::language {

namespace detail {
// One address per kind of entry: the key that tells entries apart.
template <class T>
inline constexpr char MemoKey = 0;
}  // namespace detail

// The entries of one statement record, one per kind (the resolved command,
// an assignment's parsed value, a loop's shape …). A record holds a few, so
// they are found by a short scan.
class StatementMemo {
public:
    // The entry of kind T, or nullptr.
    template <class T>
    const T* get() const
    {
        for (const Entry& entry : entries_)
            if (entry.key == &detail::MemoKey<T>) return static_cast<const T*>(entry.value.get());
        return nullptr;
    }
    template <class T>
    std::shared_ptr<const T> share() const
    {
        for (const Entry& entry : entries_)
            if (entry.key == &detail::MemoKey<T>) return std::static_pointer_cast<const T>(entry.value);
        return nullptr;
    }
    // The entry of kind T, made by `make` (returning T) when absent.
    template <class T, class Make>
    const T& obtain(Make&& make)
    {
        if (const T* found = get<T>()) return *found;
        auto made = std::make_shared<const T>(std::forward<Make>(make)());
        const T& result = *made;
        entries_.push_back({&detail::MemoKey<T>, std::move(made)});
        return result;
    }
    // The same, held by the caller: for a caller that runs the program's own
    // procedures while it uses the entry.
    template <class T, class Make>
    std::shared_ptr<const T> obtainShared(Make&& make)
    {
        if (std::shared_ptr<const T> found = share<T>()) return found;
        auto made = std::make_shared<const T>(std::forward<Make>(make)());
        entries_.push_back({&detail::MemoKey<T>, made});
        return made;
    }
    // Replaces the entry of kind T.
    template <class T>
    void put(std::shared_ptr<const T> value)
    {
        for (Entry& entry : entries_)
            if (entry.key == &detail::MemoKey<T>) {
                entry.value = std::move(value);
                return;
            }
        entries_.push_back({&detail::MemoKey<T>, std::move(value)});
    }
    void clear() { entries_.clear(); }

private:
    struct Entry {
        const void* key;
        std::shared_ptr<const void> value;
    };
    std::vector<Entry> entries_;
};

// Entries keyed by a text (and the kind of entry, and a small number for
// kinds that read the same text in several ways), bounded: when it is full
// it starts afresh.
class TextMemo {
public:
    static constexpr size_t Limit = 65536;

    // The entry of kind T for `text`, made by `make(text)` (returning T or
    // std::shared_ptr<const T>) when absent.
    template <class T, class Make>
    std::shared_ptr<const T> obtain(const QString& text, Make&& make, int variant = 0)
    {
        // Looked up without copying the text; stored with it.
        const KeyView view{&detail::MemoKey<T>, variant, text};
        if (auto it = entries_.find(view); it != entries_.end()) return std::static_pointer_cast<const T>(it->second);
        if (entries_.size() >= Limit) entries_.clear();
        std::shared_ptr<const T> made = makeShared<T>(std::forward<Make>(make)(text));
        entries_.emplace(Key{view.kind, variant, text}, made);
        return made;
    }
    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

private:
    struct KeyView {
        const void* kind;
        int variant;
        QStringView text;
    };
    struct Key {
        const void* kind;
        int variant;
        QString text;
        operator KeyView() const { return {kind, variant, text}; }
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const KeyView& key) const
        {
            return TextHash()(key.text) ^ (reinterpret_cast<size_t>(key.kind) * 31u + size_t(key.variant));
        }
        size_t operator()(const Key& key) const { return (*this)(KeyView(key)); }
    };
    struct KeyEqual {
        using is_transparent = void;
        static bool equal(const KeyView& a, const KeyView& b)
        {
            return a.kind == b.kind && a.variant == b.variant && a.text == b.text;
        }
        bool operator()(const KeyView& a, const KeyView& b) const { return equal(a, b); }
        bool operator()(const Key& a, const KeyView& b) const { return equal(a, b); }
        bool operator()(const KeyView& a, const Key& b) const { return equal(a, b); }
        bool operator()(const Key& a, const Key& b) const { return equal(a, b); }
    };
    template <class T>
    static std::shared_ptr<const T> makeShared(std::shared_ptr<const T> made)
    {
        return made;
    }
    template <class T>
    static std::shared_ptr<const T> makeShared(T made)
    {
        return std::make_shared<const T>(std::move(made));
    }

    std::unordered_map<Key, std::shared_ptr<const void>, KeyHash, KeyEqual> entries_;
};

}  // namespace qoz::language
