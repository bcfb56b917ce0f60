#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

// A map that iterates in the order its keys first arrived. Setting a key that is already there
// replaces its value in place, so the key keeps its first position.
template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    V& Set(K key, V value) {
        auto found = _index.find(key);
        if (found != _index.end()) {
            _entries[found->second].second = std::move(value);
            return _entries[found->second].second;
        }
        _index.emplace(key, _entries.size());
        _entries.emplace_back(std::move(key), std::move(value));
        return _entries.back().second;
    }

    V* Find(const K& key) {
        auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }
    const V* Find(const K& key) const {
        auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }
    bool Contains(const K& key) const { return _index.contains(key); }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    const Entry& operator[](std::size_t position) const { return _entries[position]; }

private:
    std::vector<Entry> _entries;
    std::unordered_map<K, std::size_t> _index;
};
