#include "datalib/markuprecord.h"

namespace vez {

std::string MarkupRecord::WriteText() const
{
    std::string text;
    AppendText(text);
    return text;
}

}  // namespace vez
