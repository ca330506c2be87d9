#pragma once
// A sorted map from a key to a list of values, the timer table's deadline index. Values under
// one key keep the order in which they were added.
#include <algorithm>
#include <map>
#include <vector>

namespace kestrune {

template <class K, class V>
class MultiMap : public std::map<K, std::vector<V>> {
 public:
  void Add(const K& key, const V& value) { this->try_emplace(key).first->second.push_back(value); }

  // The key's list; a missing key reads as an empty list and is not created.
  const std::vector<V>& operator[](const K& key) const {
    static const std::vector<V> empty;
    auto it = this->find(key);
    return it == this->end() ? empty : it->second;
  }

  // Removes the first equal value; a key whose list empties goes too.
  bool Remove(const K& key, const V& value) {
    auto it = this->find(key);
    if (it == this->end()) return false;
    auto found = std::find(it->second.begin(), it->second.end(), value);
    if (found == it->second.end()) return false;
    it->second.erase(found);
    if (it->second.empty()) this->erase(it);
    return true;
  }

  std::vector<V> GetAll(const K& key) const {
    auto it = this->find(key);
    return it == this->end() ? std::vector<V>{} : it->second;
  }

  V GetOne(const K& key) const {
    auto it = this->find(key);
    return it == this->end() || it->second.empty() ? V{} : it->second.front();
  }

  bool Contains(const K& key, const V& value) const {
    auto it = this->find(key);
    return it != this->end() && std::find(it->second.begin(), it->second.end(), value) != it->second.end();
  }
};

}  // namespace kestrune
