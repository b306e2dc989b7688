#pragma once

#include "datalib/datastore.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace vez {

// Writes document texts to the data file on a thread of its own. The organizer's user-interface thread writes
// the document's text (a few milliseconds even for a large file) and hands it over; the cipher, the write, the
// sync and the rename (hundreds of milliseconds for a hundred years of plans) happen beside it, so that the
// window repaints at once after an edit.
//
// One save at a time, in the order the saves were asked for, so an older text never lands after a newer one.
// A save asked for while another is being written waits; a newer one replaces it before it starts, since every
// text holds the whole document and the newer one holds the older one's changes too. Each save is one
// DataStore::writeText: a failed save leaves the old file whole, and the next save writes the whole document
// again.
class BackgroundSaver {
public:
    // Writes one text to one file; DataStore::writeText unless a test stands in for it.
    using Writer = std::function<DataStore::SaveResult(const std::string& path, std::string_view text)>;
    // Called on the saver's thread after each save that was written (or failed): the number of the newest
    // request the written text held (requests with smaller numbers that it replaced were held in it) and what
    // the write gave.
    using Finished = std::function<void(std::uint64_t request, const DataStore::SaveResult& result)>;

    explicit BackgroundSaver(Finished finished, Writer writer = &DataStore::writeText);
    // Waits for the save being written and the one waiting, then ends the thread: the program ends with its
    // last change in the file.
    ~BackgroundSaver();
    BackgroundSaver(const BackgroundSaver&) = delete;
    BackgroundSaver& operator=(const BackgroundSaver&) = delete;

    // Asks for `text` to be written to `path`; a request still waiting is replaced by this one. The request's
    // number: 1 for the first, then counting up.
    std::uint64_t save(std::string path, std::string text);
    // Blocks until the save being written and the one waiting are done, their Finished calls returned.
    void wait();
    // True when nothing is being written and nothing waits.
    bool idle() const;
    // The storage of a text already written or replaced: an empty string that keeps its capacity, so that the
    // next text of a large document is written without growing a new string (and touching new memory) page by
    // page. An empty string without capacity when there is none.
    std::string spareBuffer();

private:
    struct Request {
        std::uint64_t number = 0;
        std::string path;
        std::string text;
    };
    void run();
    // Keeps the storage of a text that is done with, when it is larger than the spare one (mutex_ held).
    void keepSpare(std::string text);

    Finished finished_;
    Writer writer_;
    mutable std::mutex mutex_;
    std::condition_variable requested_;  // a request waits, or the saver stops
    std::condition_variable settled_;    // a save was written and nothing waits
    std::optional<Request> waiting_;
    std::string spare_;
    bool writing_ = false;
    bool stopping_ = false;
    std::uint64_t lastNumber_ = 0;
    std::thread thread_;  // last: started once everything it uses is there
};

}  // namespace vez
