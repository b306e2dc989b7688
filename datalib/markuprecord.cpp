/*
 * Builds a record's text by letting appendText fill one fresh string.
 */
#include "datalib/markuprecord.h"

namespace vez {

std::string MarkupRecord::WriteText() const
{
    std::string text;
    appendText(text);
    return text;
}

}  // namespace vez
