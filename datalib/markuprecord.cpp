#include "datalib/markuprecord.h"

std::string MarkupRecord::WriteText() const
{
    std::string text;
    AppendText(text);
    return text;
}
