#include "datalib/tests/sampledocument.h"

namespace vez {

namespace {

ToDoItem* addToDo(OwnedList<ToDoItem>& list, const char* title, const char* detail)
{
    ToDoItem* item = list.appendNew();
    item->title = title;
    item->detail = detail;
    return item;
}

ImportantDayItem* addDay(OwnedList<ImportantDayItem>& list, DateTimeValue time, const char* description,
                         ImportantDayItem::Frequency frequence, int type)
{
    ImportantDayItem* day = list.appendNew();
    day->time = time;
    day->description = description;
    day->frequence = frequence;
    day->type = type;
    return day;
}

}  // namespace

PersonalDocument makeEveryRecordDocument()
{
    PersonalDocument document;
    document.name = "张三";
    document.password = "mima";
    document.birthday = DateTimeValue(1975, 3, 8);

    ImportantDayItem* anniversary = addDay(document.importantDays, DateTimeValue(1999, 10, 1), "结婚纪念日",
                                           ImportantDayItem::Frequency::EveryYear, 0);
    anniversary->alert = 1;
    anniversary->alertTime = DateTimeValue(1999, 9, 30);
    addDay(document.importantDays, DateTimeValue(2003, 1, 8), "部门例会", ImportantDayItem::Frequency::EveryWeek, 1);

    PlanTree& plan = document.plan;
    addToDo(plan.longTermGoal.todos, "学好英语", "每天读一篇文章");
    addToDo(plan.AddYear(2003)->todos, "年度计划", "");
    addToDo(plan.AddMonth(2003, 1)->todos, "一月", "月底前完成");
    PlanNode* day = plan.AddDay(2003, 1, 6);
    ToDoItem* meeting = addToDo(day->todos, "开会<周一>", "第一行\r\n第二行 & \"引号\"");
    meeting->time = DateTimeValue(2003, 1, 6, 9, 30, 0);
    meeting->needAlert = 1;
    meeting->alertTime = DateTimeValue(2003, 1, 6, 9, 15, 0);
    meeting->finished = 1;
    day->log.time = DateTimeValue(2003, 1, 6);
    addToDo(day->log.entries, "日记", "今天下雪了。");
    addToDo(plan.AddWeek(2003, 1, 12)->todos, "本周", "");

    ContactEntry* contact = document.addressBook.contacts.appendNew();
    contact->name = "李四";
    contact->type = "同学";
    contact->education = "本科";
    contact->mobileDevices.entries.appendNew()->tag = "手机";
    contact->mobileDevices.entries.back()->value = "13800000000";
    contact->internet.entries.push_back(std::make_unique<TagValue>("电子邮件", "li@example.com"));
    contact->internet.sub = std::make_unique<ContactGroup>("即时通讯");
    contact->internet.sub->entries.push_back(std::make_unique<TagValue>("QQ", "12345"));
    contact->mailingAddress.entries.push_back(std::make_unique<TagValue>("邮编", "100000"));
    contact->personalInfo.entries.push_back(std::make_unique<TagValue>("性别", "男"));
    contact->memo = "爱好<围棋>";
    addDay(contact->importantDays, DateTimeValue(1980, 2, 29), "生日", ImportantDayItem::Frequency::EveryYear, 2);

    OrganizationEntry* organization = document.addressBook.organizations.appendNew();
    organization->name = "某公司";
    organization->type = "客户";
    organization->telephone.entries.push_back(std::make_unique<TagValue>("总机", "010-12345678"));
    organization->address.entries.push_back(std::make_unique<TagValue>("地址", "北京市<海淀区>"));
    organization->memo = "合作伙伴";
    return document;
}

}  // namespace vez
