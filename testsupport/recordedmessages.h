#pragma once

#include "platform/gui/messagebox.h"

#include <string>
#include <vector>

namespace vez {

// Answers every message box with `answer` while it lives, instead of waiting for a person, and remembers each
// box; the hook installed before comes back when it goes.
class RecordedMessages {
public:
    explicit RecordedMessages(vez::MessageAnswer answer = vez::MessageAnswer::Ok);
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;
    ~RecordedMessages();

    // What each box said, in order.
    std::vector<std::string> texts;
    // Each box whole: caption, text, buttons and icon.
    std::vector<vez::MessageRequest> shown;

private:
    vez::MessageBoxHook previous_;
};

}  // namespace vez
