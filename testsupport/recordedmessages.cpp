#include "testsupport/recordedmessages.h"

namespace vez {

RecordedMessages::RecordedMessages(vez::MessageAnswer answer)
{
    previous_ = vez::setMessageBoxHook([this, answer](const vez::MessageRequest& request) {
        texts.push_back(request.text);
        shown.push_back(request);
        return answer;
    });
}

RecordedMessages::~RecordedMessages()
{
    vez::setMessageBoxHook(previous_);
}

}  // namespace vez
