#pragma once

#include <QCollator>
#include <QCollatorSortKey>

#include <optional>
#include <string>
#include <string_view>

namespace vez {

// The order of the address book's trees: names in the order of their pinyin, as a Chinese user's sorted list
// has them (阿强, 李四, 亓官, 张三). GBK's level-1 hanzi happen to stand in pinyin order, but its level-2 hanzi
// (亓 among them) stand by radical and stroke, so byte order alone misplaces them; the order comes from Qt's
// collator for Simplified Chinese, whose pinyin order covers every hanzi. Names that begin with a letter,
// digit or sign come before names that begin with a hanzi, as in the byte order; case is ignored.
//
// Where the collator has no Chinese order (a Qt built without a collation library on a system without the
// zh_CN locale), the order falls back to GBK byte order, which still puts level-1 names right.
class ContactOrder {
public:
    // The key of one name (GBK); keys of one ContactOrder compare in the order above.
    class Key {
    public:
        bool operator<(const Key& other) const;

    private:
        friend class ContactOrder;
        bool hanziFirst_ = false;
        std::string bytes_;  // the fallback order, and the tie-breaker between names the collator finds equal
        std::optional<QCollatorSortKey> collated_;
    };

    ContactOrder();

    Key key(std::string_view nameGbk) const;
    // Whether `a` sorts before `b`.
    bool less(std::string_view a, std::string_view b) const { return key(a) < key(b); }
    // False when the fallback byte order is in use.
    bool hasPinyinOrder() const { return pinyin_; }

private:
    QCollator collator_;
    bool pinyin_ = false;
};

}  // namespace vez
