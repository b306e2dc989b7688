/*
 * Builds a fixed sample personal data document from a seeded pseudo-random sequence.
 * makeSampleDocument seeds one Sequence from its two arguments and passes it by reference to
 * addToDos and addContact, so every draw consumes the same shared state in a fixed order. Plans
 * come first (long-term goal, then year by year, month by month and day by day, with week plans on
 * days whose weekday is 1). The fixed important days follow, then the contacts and the
 * organizations. Reordering, adding or removing any draw shifts every value after it, so the
 * document for the same arguments would change.
 */
#include "tools/vezdata/sampledata.h"

#include "datalib/weekday.h"

#include <cstdint>
#include <iterator>
#include <string>

namespace vez {

namespace {

// A fixed linear congruential sequence: the sample must not change between runs or machines.
class Sequence {
public:
    // The seed goes through one step of the recurrence before the first draw, so nearby seeds such
    // as 100006 and 100007 do not start from nearly equal states.
    explicit Sequence(std::uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    // Steps the 64-bit state, with unsigned wrap-around, and returns a value in [0, bound). bound
    // must be positive, because the remainder by zero is undefined.
    int below(int bound)
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // Uses the top 31 bits of the state, which fit into an int, and reduces them modulo bound.
        return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(bound));
    }
    // N is taken from the array type, so each pick spends exactly one draw and can only land
    // inside the array.
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N])
    {
        return items[below(static_cast<int>(N))];
    }

private:
    std::uint64_t state_;
};

const char* const kTasks[] = {"部门例会",     "给客户回电话",     "整理周报",   "去银行办理业务",
                              "交水电费",     "复习英语单词",     "预订火车票", "修改项目方案",
                              "接孩子放学",   "健身一小时",       "看望父母",   "准备演讲稿",
                              "采购办公用品", "阅读《三国演义》", "检查邮件",   "与王经理面谈"};
const char* const kDetails[] = {"记得带上合同和发票。",
                                "地点：三楼会议室。",
                                "",
                                "先列出提纲，再补充数据<附表>。",
                                "提前十分钟出门。\r\n路上可能堵车。",
                                "需要准备的材料：身份证、户口本。",
                                "完成后在群里说一声。"};
const char* const kJournals[] = {"今天天气晴朗，心情不错。", "工作很忙，晚上加班到九点。",
                                 "和朋友去公园散步，看到很多人放风筝。", "读完了一本书，收获很大。",
                                 "下雨了，在家里整理房间。"};
const char* const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙", "胡", "朱"};
const char* const kGivenNames[] = {"伟", "芳", "娜", "秀英", "敏", "静", "丽", "强", "磊",   "军",
                                   "洋", "勇", "艳", "杰",   "娟", "涛", "明", "超", "秀兰", "霞"};
const char* const kContactTypes[] = {"同学", "同事", "朋友", "亲戚", "客户"};
const char* const kEducations[] = {"本科", "硕士", "大专", "高中", "博士"};
const char* const kCities[] = {"北京市海淀区", "上海市浦东新区", "广州市天河区", "杭州市西湖区", "成都市武侯区"};
const char* const kOrganizations[] = {"有限公司", "研究所", "中学", "医院", "银行支行", "出版社"};

// Each digit costs one draw, so numberText(random, 9) advances the sequence nine steps.
std::string numberText(Sequence& random, int digits)
{
    std::string text;
    for (int i = 0; i < digits; ++i)
        text += static_cast<char>('0' + random.below(10));
    return text;
}

// A day of 0 marks a goal, year or month list, whose items stay untimed. For day lists about half
// the items get a time between 8:00 and 19:45 in quarter hours, and about half of those get an
// alert at that same time.
void addToDos(OwnedList<ToDoItem>& list, Sequence& random, int count, int year, int month, int day)
{
    for (int i = 0; i < count; ++i) {
        ToDoItem* item = list.appendNew();
        item->title = random.pick(kTasks);
        item->detail = random.pick(kDetails);
        item->finished = random.below(3) == 0 ? 1 : 0;
        // The short-circuit matters: when day is 0 this draw is not made, so undated lists consume
        // fewer draws than day lists.
        if (day > 0 && random.below(2) == 0) {
            const int hour = 8 + random.below(12);
            const int minute = random.below(4) * 15;
            item->time = DateTimeValue(year, month, day, hour, minute, 0);
            if (random.below(2) == 0) {
                item->needAlert = 1;
                item->alertTime = DateTimeValue(year, month, day, hour, minute, 0);
            }
        }
    }
}

void addContact(AddressBook& book, Sequence& random, int index)
{
    ContactEntry* contact = book.contacts.appendNew();
    // One draw per statement, so that the order of the draws is fixed.
    contact->name = random.pick(kSurnames);
    contact->name += random.pick(kGivenNames);
    // The index suffix makes every contact name distinct, even when surname and given name repeat.
    contact->name += std::to_string(index);
    contact->type = random.pick(kContactTypes);
    contact->education = random.pick(kEducations);
    contact->mobileDevices.entries.push_back(std::make_unique<TagValue>("手机", "13" + numberText(random, 9)));
    // Draws are taken only when their condition holds, so whether a contact has a fixed phone
    // changes the values drawn for all later fields.
    if (random.below(2) == 0)
        contact->fixedDevices.entries.push_back(std::make_unique<TagValue>("住宅电话", "010-" + numberText(random, 8)));
    contact->internet.entries.push_back(
        std::make_unique<TagValue>("电子邮件", "user" + std::to_string(index) + "@example.com"));
    if (random.below(3) == 0) {
        contact->internet.sub = std::make_unique<ContactGroup>("即时通讯");
        contact->internet.sub->entries.push_back(std::make_unique<TagValue>("QQ", numberText(random, 9)));
    }
    std::string address = random.pick(kCities);
    address += std::to_string(1 + random.below(300)) + "号";
    contact->mailingAddress.entries.push_back(std::make_unique<TagValue>("地址", address));
    contact->mailingAddress.entries.push_back(std::make_unique<TagValue>("邮编", numberText(random, 6)));
    contact->personalInfo.entries.push_back(std::make_unique<TagValue>("性别", random.below(2) ? "男" : "女"));
    if (random.below(4) == 0)
        contact->memo = "认识于" + std::to_string(1990 + random.below(30)) + "年。";
    ImportantDayItem* birthday = contact->importantDays.appendNew();
    // Days are kept to 1 to 28 so that every drawn month gives a valid date without checking the
    // month's length.
    birthday->time = DateTimeValue(1950 + random.below(50), 1 + random.below(12), 1 + random.below(28));
    birthday->description = contact->name + "的生日";
    birthday->frequence = ImportantDayItem::Frequency::EveryYear;
    birthday->type = 2;
}

}  // namespace

PersonalDocument makeSampleDocument(int years, int contacts)
{
    // The seed mixes both arguments, e.g. 1 year and 3 contacts give 100006 and 1 year and 4
    // contacts give 100007, so the documents differ.
    Sequence random(static_cast<std::uint64_t>(years) * 100003u + static_cast<std::uint64_t>(contacts));
    PersonalDocument document;
    document.name = "陈明";
    document.password = "123456";
    document.birthday = DateTimeValue(1978, 6, 15);

    const int lastYear = 2026;
    // The plans cover the last `years` years through 2026, e.g. years 2 gives 2025 and 2026. With
    // years 0 the loop makes no year plans.
    const int firstYear = lastYear - years + 1;
    PlanTree& plan = document.plan;
    addToDos(plan.longTermGoal.todos, random, 3, 0, 0, 0);
    for (int year = firstYear; year <= lastYear; ++year) {
        addToDos(plan.AddYear(year)->todos, random, 2, year, 0, 0);
        for (int month = 1; month <= 12; ++month) {
            addToDos(plan.AddMonth(year, month)->todos, random, 2, year, month, 0);
            // Runs until the first invalid day, so February gets 28 or 29 day plans as the year
            // requires.
            for (int day = 1; vez::isValidDate(year, month, day); ++day) {
                PlanNode* dayPlan = plan.AddDay(year, month, day);
                // The count 1 to 3 is drawn before addToDos makes its own draws for the items.
                addToDos(dayPlan->todos, random, 1 + random.below(3), year, month, day);
                if (random.below(3) == 0) {
                    dayPlan->log.time = DateTimeValue(year, month, day);
                    ToDoItem* entry = dayPlan->log.entries.appendNew();
                    entry->title = "日记";
                    entry->detail = random.pick(kJournals);
                }
                // Only days whose weekday is 1 get a week plan, with one item each.
                if (vez::weekdayOfDate(year, month, day) == 1)
                    addToDos(plan.AddWeek(year, month, day)->todos, random, 1, year, month, day);
            }
        }
    }

    const struct {
        DateTimeValue time;
        const char* description;
        ImportantDayItem::Frequency frequence;
        int type;
    } days[] = {
        {{2001, 10, 1}, "结婚纪念日", ImportantDayItem::Frequency::EveryYear, 0},
        {{2005, 3, 12}, "女儿生日", ImportantDayItem::Frequency::EveryYear, 0},
        {{2010, 1, 15}, "发工资", ImportantDayItem::Frequency::EveryMonth, 1},
        {{2010, 1, 4}, "部门例会", ImportantDayItem::Frequency::EveryWeek, 1},
        {{2026, 5, 20}, "体检", ImportantDayItem::Frequency::Once, 0},
    };
    for (const auto& d : days) {
        ImportantDayItem* item = document.importantDays.appendNew();
        item->time = d.time;
        item->description = d.description;
        item->frequence = d.frequence;
        item->type = d.type;
        // Only the yearly dates are alerted; the monthly, weekly and one-time dates are not.
        item->alert = d.frequence == ImportantDayItem::Frequency::EveryYear ? 1 : 0;
    }

    for (int index = 1; index <= contacts; ++index)
        addContact(document.addressBook, random, index);
    // One organization per started ten contacts plus one, e.g. 3 contacts give 1 and 20 contacts
    // give 3.
    const int organizationCount = contacts / 10 + 1;
    for (int index = 1; index <= organizationCount; ++index) {
        OrganizationEntry* organization = document.addressBook.organizations.appendNew();
        // Six bytes are kept, two per character in the GBK text.
        organization->name = std::string(random.pick(kCities)).substr(0, 6);  // the city: three characters
        organization->name += random.pick(kOrganizations);
        organization->name += std::to_string(index);
        organization->type = "单位";
        organization->telephone.entries.push_back(std::make_unique<TagValue>("总机", "010-" + numberText(random, 8)));
        organization->internet.entries.push_back(
            std::make_unique<TagValue>("网址", "http://www.example" + std::to_string(index) + ".cn"));
        organization->address.entries.push_back(std::make_unique<TagValue>("地址", random.pick(kCities)));
        organization->memo = "联系人：" + std::string(random.pick(kSurnames)) + "先生";
    }
    return document;
}

}  // namespace vez
