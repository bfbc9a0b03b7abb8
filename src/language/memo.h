#pragma once

#include "language/text_hash.h"

#include <QString>

#include <bit>
#include <limits>
#include <memory>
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
// it starts afresh. Looked up on every call and every value, so it probes an
// open table of a power-of-two size rather than dividing for a bucket.
class TextMemo {
public:
    static constexpr size_t Limit = 65536;

    // The entry of kind T for `text`, made by `make(text)` (returning T or
    // std::shared_ptr<const T>) when absent.
    template <class T, class Make>
    std::shared_ptr<const T> obtain(const QString& text, Make&& make, int variant = 0)
    {
        return obtainHashed<T>(text, TextHash()(text), std::forward<Make>(make), variant);
    }
    // The same for a text whose TextHash the caller worked out once.
    template <class T, class Make>
    std::shared_ptr<const T> obtainHashed(const QString& text, size_t textHash, Make&& make, int variant = 0)
    {
        const void* kind = &detail::MemoKey<T>;
        const size_t hash = hashOf(kind, variant, textHash);
        if (const Slot* found = find(kind, variant, text, hash)) return std::static_pointer_cast<const T>(found->value);
        // Making an entry may fill the memo (a parsed value parses its
        // parts): the slot is found again afterwards.
        std::shared_ptr<const T> made = makeShared<T>(std::forward<Make>(make)(text));
        insert(kind, variant, text, hash, made);
        return made;
    }
    void clear()
    {
        slots_.clear();
        size_ = 0;
    }
    size_t size() const { return size_; }

private:
    struct Slot {
        const void* kind = nullptr;  // none: the slot is free
        int variant = 0;
        size_t hash = 0;
        QString text;
        std::shared_ptr<const void> value;
    };

    static size_t hashOf(const void* kind, int variant, size_t textHash)
    {
        const size_t h = textHash ^ (reinterpret_cast<size_t>(kind) * 31u + size_t(variant));
        // Spread over the high bits, which pick the slot.
        return h * size_t(0x9E3779B97F4A7C15ull);
    }
    size_t slotOf(size_t hash) const { return size_t(hash >> shift_); }

    const Slot* find(const void* kind, int variant, QStringView text, size_t hash) const
    {
        if (slots_.empty()) return nullptr;
        const size_t mask = slots_.size() - 1;
        for (size_t i = slotOf(hash);; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (!slot.kind) return nullptr;
            if (slot.hash == hash && slot.kind == kind && slot.variant == variant && QStringView(slot.text) == text)
                return &slot;
        }
    }
    void insert(const void* kind, int variant, const QString& text, size_t hash, std::shared_ptr<const void> value)
    {
        if (size_ >= Limit) clear();
        // At most half full, so a probe soon meets a free slot.
        if ((size_ + 1) * 2 > slots_.size()) grow();
        Slot& slot = place(hash, kind, variant, text);
        if (!slot.kind) {
            slot = Slot{kind, variant, hash, text, std::move(value)};
            ++size_;
        } else {
            slot.value = std::move(value);
        }
    }
    // The slot that holds the key, or the free slot where it goes.
    Slot& place(size_t hash, const void* kind, int variant, QStringView text)
    {
        const size_t mask = slots_.size() - 1;
        for (size_t i = slotOf(hash);; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (!slot.kind
                || (slot.hash == hash && slot.kind == kind && slot.variant == variant
                    && QStringView(slot.text) == text))
                return slot;
        }
    }
    void grow()
    {
        std::vector<Slot> old = std::move(slots_);
        const size_t capacity = old.empty() ? 64 : old.size() * 2;
        slots_ = std::vector<Slot>(capacity);
        shift_ = std::numeric_limits<size_t>::digits - std::countr_zero(capacity);
        for (Slot& slot : old)
            if (slot.kind) place(slot.hash, slot.kind, slot.variant, slot.text) = std::move(slot);
    }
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

    std::vector<Slot> slots_;  // a power of two of them, or none
    size_t size_ = 0;
    int shift_ = std::numeric_limits<size_t>::digits;
};

}  // namespace qoz::language
