#include "organizer/addressbook/contactorder.h"

#include "platform/gui/qttext.h"

#include <QLocale>

namespace vez {

namespace {

// Whether the collator knows the pinyin order: four names whose order neither GBK byte order (亓, a level-2
// hanzi, comes last) nor Unicode code point order (亓 张 李 阿) gives.
bool ordersByPinyin(const QCollator& collator)
{
    const char* const names[] = {"阿强", "李四", "亓官", "张三"};
    for (int i = 0; i + 1 < 4; ++i) {
        if (collator.compare(vez::toQt(names[i]), vez::toQt(names[i + 1])) >= 0)
            return false;
    }
    return true;
}

}  // namespace

bool ContactOrder::Key::operator<(const Key& other) const
{
    if (hanziFirst_ != other.hanziFirst_)
        return !hanziFirst_;
    if (collated_ && other.collated_) {
        const int order = collated_->compare(*other.collated_);
        if (order != 0)
            return order < 0;
    }
    return bytes_ < other.bytes_;
}

ContactOrder::ContactOrder() : collator_(QLocale(QLocale::Chinese, QLocale::China))
{
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    pinyin_ = ordersByPinyin(collator_);
}

ContactOrder::Key ContactOrder::key(std::string_view nameGbk) const
{
    Key key;
    key.hanziFirst_ = !nameGbk.empty() && static_cast<unsigned char>(nameGbk.front()) >= 0x80;
    key.bytes_ = std::string(nameGbk);
    if (pinyin_)
        key.collated_ = collator_.sortKey(vez::toQt(nameGbk));
    return key;
}

}  // namespace vez
