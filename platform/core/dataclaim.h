#pragma once

#include <string>

namespace vez {

// A claim on a data file for longer than one read or write: the organizer holds a shared claim on its data
// file for its whole life, since its next save writes its own copy of the document over whatever another
// program put into the file meanwhile; a tool that changes the file behind the organizer's back (vezdata
// import) takes the claim exclusively, and is refused while any organizer runs on the file.
//
// The claim is an advisory lock (flock) on the directory that holds the data file, after its symbolic links
// are followed: the data file itself is replaced by a rename at every save, so a lock on it would be lost with
// the old file, and a lock on the directory needs no file of its own. The lock goes when the claim is released
// or destroyed, or when the process ends in any way, so a crashed organizer leaves no stale claim behind.
class DataClaim {
public:
    enum class Mode { Shared, Exclusive };
    enum class Outcome {
        Taken,
        Conflict,     // another program holds a claim that excludes this one
        Unavailable,  // the directory cannot be opened: nothing can be claimed there
    };

    DataClaim() = default;
    DataClaim(const DataClaim&) = delete;
    DataClaim& operator=(const DataClaim&) = delete;
    DataClaim(DataClaim&& other) noexcept;
    DataClaim& operator=(DataClaim&& other) noexcept;
    ~DataClaim();

    // Claims the data file at `dataPath` without waiting (a claim held before is released first).
    [[nodiscard]] Outcome take(const std::string& dataPath, Mode mode);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace vez
