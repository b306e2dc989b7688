/*
 * Converts between vez's GBK byte strings and Qt strings by way of UTF-8, in both directions.
 */
#include "platform/gui/qttext.h"

#include "platform/core/gbktext.h"

namespace vez {

QString toQt(std::string_view gbk)
{
    return QString::fromStdString(utf8FromGbk(gbk));
}

std::string fromQt(const QString& text)
{
    return gbkFromUtf8(text.toStdString());
}

}  // namespace vez
