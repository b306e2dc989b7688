#pragma once

#include <memory>
#include <vector>

namespace vez {

// An ordered list of owned records. Windows keep pointers to records and to lists, so the records live on the
// heap and never move; copying a list copies every record (import and the desktop calendar copy whole plans).
template <typename T>
class OwnedList : public std::vector<std::unique_ptr<T>> {
public:
    OwnedList() = default;
    OwnedList(OwnedList&&) noexcept = default;
    OwnedList& operator=(OwnedList&&) noexcept = default;
    OwnedList(const OwnedList& other) : std::vector<std::unique_ptr<T>>()
    {
        this->reserve(other.size());
        for (const auto& item : other)
            this->push_back(std::make_unique<T>(*item));
    }
    OwnedList& operator=(const OwnedList& other)
    {
        if (this != &other) {
            OwnedList copy(other);
            *this = std::move(copy);
        }
        return *this;
    }

    // Appends a new default record and returns it.
    T* appendNew()
    {
        this->push_back(std::make_unique<T>());
        return this->back().get();
    }
};

}  // namespace vez
