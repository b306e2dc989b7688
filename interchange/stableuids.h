#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>

namespace vez {

// The UIDs of an export: the same data gives the same UIDs, so that a calendar, phone or server that reads the
// file again updates what it has instead of doubling it. A UID is the 64-bit FNV-1a hash of a key that names
// the record (its kind, date, title, owner...) and the number of records with the same key before it, in hex,
// with "@vez": adding or removing one record leaves the others' UIDs alone.
class StableUids {
public:
    std::string next(std::string key)
    {
        const int earlier = seen_[key]++;
        key += '\x1f';
        key += std::to_string(earlier);
        std::uint64_t hash = 14695981039346656037ULL;
        for (const char c : key) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ULL;
        }
        char uid[24];
        std::snprintf(uid, sizeof uid, "%016llx@vez", static_cast<unsigned long long>(hash));
        return uid;
    }

private:
    std::unordered_map<std::string, int> seen_;
};

}  // namespace vez
