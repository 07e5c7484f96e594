#pragma once

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace wire {

// GCC warns of the memcmp below where it is inlined beside a key of a few bytes, although the length
// of the shorter key bounds it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
/// Below 0 if `a` comes before `b` in byte order, as std::less gives it, and 0 if they are equal.
/// Short keys are compared inline, since a call for each step of a search costs more than the
/// comparison itself; long ones, such as the keys of records, mostly share a long prefix.
inline int compareKeys(std::string_view a, std::string_view b) noexcept {
    const size_t common = std::min(a.size(), b.size());
    if (common > 8) {
        if (const int order = std::memcmp(a.data(), b.data(), common))
            return order;
    } else {
        for (size_t i = 0; i < common; ++i) {
            if (a[i] != b[i])
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
        }
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

struct KeyOrder {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return compareKeys(a, b) < 0; }
};

/// A map kept as one array in key order, with the interface of std::map that values need. The maps
/// of a tree are small and, once built, only read or copied: a copy is one allocation rather than
/// one for each entry, and a lookup searches memory that lies together. Inserting anywhere but at the
/// end moves what lies after, and any insertion or erasure may move every entry.
template <typename T>
class SortedMap {
public:
    using key_type = std::string;
    using mapped_type = T;
    using value_type = std::pair<std::string, T>;
    using key_compare = KeyOrder;
    using Entries = std::vector<value_type>;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;
    using size_type = size_t;

    SortedMap() = default;
    /// The first of each key counts, as in std::map.
    SortedMap(std::initializer_list<value_type> entries) : SortedMap(entries.begin(), entries.end()) {}
    template <typename Iterator>
    SortedMap(Iterator first, Iterator last) {
        for (; first != last; ++first)
            emplace_hint(end(), first->first, first->second);
    }

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear() { entries.clear(); }
    void reserve(size_t count) { entries.reserve(count); }
    key_compare key_comp() const { return {}; }

    iterator lower_bound(std::string_view key) { return begin() + (lowerBound(key) - entries.data()); }
    const_iterator lower_bound(std::string_view key) const {
        return begin() + (lowerBound(key) - entries.data());
    }
    iterator find(std::string_view key) {
        const iterator at = lower_bound(key);
        return at != end() && at->first == key ? at : end();
    }
    const_iterator find(std::string_view key) const {
        const const_iterator at = lower_bound(key);
        return at != end() && at->first == key ? at : end();
    }
    /// The value of `key`, or null: the lookup that reading a tree makes most.
    const T* get(std::string_view key) const {
        const value_type* first = entries.data();
        for (size_t count = entries.size(); count > 0;) {
            const value_type& middle = first[count / 2];
            const int order = compareKeys(middle.first, key);
            if (order == 0)
                return &middle.second;
            if (order < 0) {
                first += count / 2 + 1;
                count -= count / 2 + 1;
            } else {
                count /= 2;
            }
        }
        return nullptr;
    }
    bool contains(std::string_view key) const { return get(key) != nullptr; }
    size_t count(std::string_view key) const { return contains(key) ? 1 : 0; }

    /// As std::map's, taking what converts to a key.
    T& operator[](const std::string& key) { return try_emplace(key).first->second; }

    std::pair<iterator, bool> insert(const value_type& entry) {
        return try_emplace(entry.first, entry.second);
    }
    void insert(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries)
            insert(entry);
    }

    template <typename... Arguments>
    std::pair<iterator, bool> try_emplace(std::string_view key, Arguments&&... arguments) {
        const iterator at = lower_bound(key);
        if (at != end() && at->first == key)
            return {at, false};
        return {entries.emplace(at, std::piecewise_construct, std::forward_as_tuple(key),
                                std::forward_as_tuple(std::forward<Arguments>(arguments)...)),
                true};
    }
    template <typename V>
    std::pair<iterator, bool> emplace(std::string_view key, V&& value) {
        return try_emplace(key, std::forward<V>(value));
    }
    template <typename V>
    std::pair<iterator, bool> insert_or_assign(std::string_view key, V&& value) {
        const iterator at = lower_bound(key);
        const bool inserted = at == end() || at->first != key;
        return {assignAt(at, key, std::forward<V>(value)), inserted};
    }
    /// At `hint` if the key belongs there, as it does at the end for keys that come in order.
    template <typename Key, typename V>
    iterator emplace_hint(const_iterator hint, Key&& key, V&& value) {
        const iterator at = placeOf(hint, key);
        if (at != end() && at->first == key)
            return at;
        return entries.emplace(at, std::forward<Key>(key), std::forward<V>(value));
    }
    template <typename Key, typename V>
    iterator insert_or_assign(const_iterator hint, Key&& key, V&& value) {
        return assignAt(placeOf(hint, key), std::forward<Key>(key), std::forward<V>(value));
    }

    iterator erase(const_iterator at) { return entries.erase(at); }
    size_t erase(std::string_view key) {
        const iterator at = find(key);
        if (at == end())
            return 0;
        entries.erase(at);
        return 1;
    }

    bool operator==(const SortedMap& other) const { return entries == other.entries; }

private:
    const value_type* lowerBound(std::string_view key) const {
        const value_type* first = entries.data();
        size_t count = entries.size();
        while (count > 0) {
            const size_t half = count / 2;
            if (KeyOrder()(first[half].first, key)) {
                first += half + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
        return first;
    }
    value_type* lowerBound(std::string_view key) {
        return const_cast<value_type*>(std::as_const(*this).lowerBound(key));
    }

    /// Where `key` is or belongs: at `hint` if it lies after what comes before and not after what is there.
    iterator placeOf(const_iterator hint, std::string_view key) {
        if ((hint == begin() || KeyOrder()(std::prev(hint)->first, key)) &&
            (hint == end() || !KeyOrder()(hint->first, key)))
            return begin() + (hint - begin());
        return lower_bound(key);
    }

    /// `at` is where `key` is or belongs.
    template <typename Key, typename V>
    iterator assignAt(iterator at, Key&& key, V&& value) {
        if (at != end() && at->first == key) {
            at->second = std::forward<V>(value);
            return at;
        }
        return entries.emplace(at, std::forward<Key>(key), std::forward<V>(value));
    }

    Entries entries;
};

} // namespace wire
