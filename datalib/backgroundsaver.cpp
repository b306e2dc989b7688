#include "datalib/backgroundsaver.h"

#include <utility>

namespace vez {

BackgroundSaver::BackgroundSaver(Finished finished, Writer writer)
    : finished_(std::move(finished)),
      writer_(std::move(writer)),
      thread_([this] { run(); })
{
}

BackgroundSaver::~BackgroundSaver()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    requested_.notify_one();
    thread_.join();
}

std::uint64_t BackgroundSaver::save(std::string path, std::string text)
{
    std::uint64_t number = 0;
    {
        const std::lock_guard lock(mutex_);
        number = ++lastNumber_;
        if (waiting_)
            keepSpare(std::move(waiting_->text));
        waiting_ = Request{number, std::move(path), std::move(text)};
    }
    requested_.notify_one();
    return number;
}

void BackgroundSaver::wait()
{
    std::unique_lock lock(mutex_);
    settled_.wait(lock, [this] { return !writing_ && !waiting_; });
}

bool BackgroundSaver::idle() const
{
    const std::lock_guard lock(mutex_);
    return !writing_ && !waiting_;
}

std::string BackgroundSaver::spareBuffer()
{
    const std::lock_guard lock(mutex_);
    return std::exchange(spare_, {});
}

void BackgroundSaver::keepSpare(std::string text)
{
    if (text.capacity() > spare_.capacity()) {
        text.clear();
        spare_ = std::move(text);
    }
}

void BackgroundSaver::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        // A stop still writes what waits: closing the program must not lose the last change.
        requested_.wait(lock, [this] { return waiting_ || stopping_; });
        if (!waiting_)
            return;
        Request request = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        const DataStore::SaveResult result = writer_(request.path, request.text);
        if (finished_)
            finished_(request.number, result);
        lock.lock();
        keepSpare(std::move(request.text));
        writing_ = false;
        if (!waiting_)
            settled_.notify_all();
    }
}

}  // namespace vez
