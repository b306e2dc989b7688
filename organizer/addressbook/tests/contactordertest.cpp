#include "organizer/addressbook/contactorder.h"

#include "testsupport/testapplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vez {

namespace {

std::vector<std::string> sorted(const ContactOrder& order, std::vector<std::string> names)
{
    std::stable_sort(names.begin(), names.end(),
                     [&order](const std::string& a, const std::string& b) { return order.less(a, b); });
    return names;
}

class ContactOrderTest : public testing::Test, public WithTestApplication {
protected:
    ContactOrder order_;
};

TEST_F(ContactOrderTest, NamesSortInPinyinOrderIncludingLevelTwoHanzi)
{
    // The machine's collator must know Chinese: without it the order falls back to GBK bytes, which put the
    // level-2 hanzi 亓 after 张. Qt's collation library carries the order itself, so this holds everywhere
    // the organizer is built with it.
    ASSERT_TRUE(order_.hasPinyinOrder());
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"the four names", {"张三", "李四", "亓官", "阿强"}, {"阿强", "李四", "亓官", "张三"}},
        {"a prefix before the longer name", {"张三丰", "张三", "张"}, {"张", "张三", "张三丰"}},
        {"more level-2 hanzi among level-1", {"赵六", "仉督", "钱七", "亢龙"}, {"亢龙", "钱七", "仉督", "赵六"}},
        {"letters before hanzi, case ignored", {"张三", "bob", "Alice", "阿强"}, {"Alice", "bob", "阿强", "张三"}},
        {"equal names keep their order", {"王五", "王五"}, {"王五", "王五"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sorted(order_, c.names), c.expected) << c.what;
}

TEST_F(ContactOrderTest, KeysCompareAsLess)
{
    const char* const names[] = {"阿强", "李四", "亓官", "张三"};
    for (const char* a : names) {
        for (const char* b : names)
            EXPECT_EQ(order_.key(a) < order_.key(b), order_.less(a, b)) << a << " " << b;
    }
    EXPECT_FALSE(order_.less("李四", "李四"));
}

}  // namespace

}  // namespace vez
