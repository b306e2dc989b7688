#include "datalib/textsearch.h"

#include "datalib/contactentry.h"
#include "datalib/contactgroup.h"
#include "datalib/markuptext.h"
#include "datalib/organizationentry.h"
#include "datalib/personaldocument.h"
#include "datalib/todoitem.h"
#include "platform/core/gbktext.h"

#include <cstdio>

namespace vez {

namespace {

// True when `needle` occurs in `text` starting where a character starts: a hit that begins on the second
// byte of a double-byte character ("虾" inside the bytes of "上海") does not count. The text is stepped by
// characters only up to each candidate found by the byte search, and only once in all.
bool containsAtCharacterStart(std::string_view text, std::string_view needle)
{
    std::size_t boundary = 0;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(needle, from);
        if (at == std::string_view::npos)
            return false;
        while (boundary < at)
            boundary += gbkCharLength(text, boundary);
        if (boundary == at)
            return true;
        from = at + 1;
    }
}

// The query in the forms a record's markup text holds it. Element content (titles, details, memos) and the
// entries' tags and values are escaped, "<" as "[&sa]" and ">" as "[&la]", and attribute values write a double
// quote as "＂". Names, types and descriptions are attribute values written without the angle escapes: a query
// with "<" or ">" cannot be looked for in that form in the markup (its raw "<" would match every element's tag),
// so those fields are compared as they are.
class Query {
public:
    explicit Query(std::string_view query)
        : plain_(query),
          hasAngle_(query.find_first_of("<>") != std::string_view::npos)
    {
        appendEscaped(content_, query);
        appendEscapedAttributeValue(attribute_, query);
    }

    bool hasAngle() const { return hasAngle_; }
    bool inMarkup(std::string_view text) const
    {
        return containsAtCharacterStart(text, content_)
               || (attribute_ != content_ && containsAtCharacterStart(text, attribute_));
    }
    bool inPlainText(std::string_view text) const { return containsAtCharacterStart(text, plain_); }

private:
    std::string_view plain_;
    bool hasAngle_ = false;
    std::string content_;
    std::string attribute_;
};

// The attribute values of an entry that are written without the angle escapes.
bool inGroupTypes(const Query& query, const ContactGroup& first)
{
    for (const ContactGroup* group = &first; group; group = group->sub.get())
        if (query.inPlainText(group->type))
            return true;
    return false;
}

bool inRawAttributes(const Query& query, const ContactEntry& contact)
{
    for (const std::string* field : {&contact.name, &contact.type, &contact.education})
        if (query.inPlainText(*field))
            return true;
    for (const ContactGroup* group : {&contact.mobileDevices, &contact.fixedDevices, &contact.internet,
                                      &contact.mailingAddress, &contact.personalInfo})
        if (inGroupTypes(query, *group))
            return true;
    for (const auto& day : contact.importantDays)
        if (query.inPlainText(day->description))
            return true;
    return false;
}

bool inRawAttributes(const Query& query, const OrganizationEntry& organization)
{
    for (const std::string* field : {&organization.name, &organization.type})
        if (query.inPlainText(*field))
            return true;
    for (const ContactGroup* group : {&organization.telephone, &organization.internet, &organization.address})
        if (inGroupTypes(query, *group))
            return true;
    return false;
}

std::string formatted(const char* format, int a, int b = 0, int c = 0)
{
    char text[96];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// Walks the document's records in the order of the result list, building each record's markup text once
// into one reused buffer.
class TextSearch {
public:
    TextSearch(PersonalDocument& document, std::string_view query) : document_(document), query_(query) {}

    std::vector<TextHit> run()
    {
        PlanTree& plan = document_.plan;
        searchList(plan.longTermGoal.todos, PlanListKind::Goal, "长期目标");
        // List by list, kind after kind: every year plan, then every month plan, week plan, day plan, and
        // finally every journal.
        for (const auto& year : plan.years)
            searchList(year->todos, PlanListKind::Year, formatted("年计划 - %d年", year->date.year));
        for (const auto& year : plan.years)
            for (const auto& month : year->children)
                searchList(month->todos, PlanListKind::Month,
                           formatted("月计划 - %d年%d月", year->date.year, month->date.month));
        for (const auto& week : plan.weeks)
            searchList(week->todos, PlanListKind::Week,
                       formatted("周计划 - %d年%d月%d日", week->date.year, week->date.month, week->date.day));
        forEachDay([&](const PlanNode& year, const PlanNode& month, PlanNode& day) {
            searchList(day.todos, PlanListKind::Day,
                       formatted("日计划 - %d年%d月%d日", year.date.year, month.date.month, day.date.day));
        });
        forEachDay([&](const PlanNode& year, const PlanNode& month, PlanNode& day) {
            searchList(day.log.entries, PlanListKind::Journal,
                       formatted("日志   %d年%d月%d日", year.date.year, month.date.month, day.date.day));
        });
        for (const auto& contact : document_.addressBook.contacts)
            if (markupContains(*contact) || (query_.hasAngle() && inRawAttributes(query_, *contact)))
                hits_.push_back(
                    {FindKind::Contact, contact->name, "个人通讯录", -1, PlanListKind::Goal, contact.get()});
        for (const auto& organization : document_.addressBook.organizations)
            if (markupContains(*organization) || (query_.hasAngle() && inRawAttributes(query_, *organization)))
                hits_.push_back({FindKind::Organization, organization->name, "组织通讯录", -1, PlanListKind::Goal,
                                 organization.get()});
        for (const auto& day : document_.importantDays)
            if (query_.inPlainText(day->description))
                hits_.push_back(
                    {FindKind::CustomDate, day->description, "自定义日期", -1, PlanListKind::Goal, day.get()});
        return std::move(hits_);
    }

private:
    template <typename Visit>
    void forEachDay(Visit visit)
    {
        for (const auto& year : document_.plan.years)
            for (const auto& month : year->children)
                for (const auto& day : month->children)
                    visit(*year, *month, *day);
    }

    bool markupContains(const MarkupRecord& record)
    {
        text_.clear();
        record.appendText(text_);
        return query_.inMarkup(text_);
    }

    void searchList(OwnedList<ToDoItem>& list, PlanListKind kind, const std::string& category)
    {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (markupContains(*list[i]))
                hits_.push_back(
                    {FindKind::PlanItem, list[i]->title, category, static_cast<int>(i), kind, list[i].get()});
    }

    PersonalDocument& document_;
    Query query_;
    std::string text_;
    std::vector<TextHit> hits_;
};

template <typename T>
std::optional<HitLocation> locateIn(OwnedList<T>& list, const MarkupRecord* record)
{
    for (const auto& item : list)
        if (item.get() == record)
            return HitLocation{};
    return std::nullopt;
}

std::optional<HitLocation> locateToDo(OwnedList<ToDoItem>& list, const MarkupRecord* record)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == record)
            return HitLocation{&list, static_cast<int>(i)};
    return std::nullopt;
}

// The plan item wherever it is now: another window may have moved it within its list or to another date.
std::optional<HitLocation> locatePlanItem(PlanTree& plan, const MarkupRecord* record)
{
    if (auto found = locateToDo(plan.longTermGoal.todos, record))
        return found;
    for (const auto& week : plan.weeks)
        if (auto found = locateToDo(week->todos, record))
            return found;
    for (const auto& year : plan.years) {
        if (auto found = locateToDo(year->todos, record))
            return found;
        for (const auto& month : year->children) {
            if (auto found = locateToDo(month->todos, record))
                return found;
            for (const auto& day : month->children) {
                if (auto found = locateToDo(day->todos, record))
                    return found;
                if (auto found = locateToDo(day->log.entries, record))
                    return found;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<TextHit> findText(PersonalDocument& document, std::string_view query)
{
    if (query.empty())
        return {};
    return TextSearch(document, query).run();
}

std::optional<HitLocation> locateHit(PersonalDocument& document, const TextHit& hit)
{
    if (!hit.record)
        return std::nullopt;
    switch (hit.kind) {
    case FindKind::PlanItem:
        return locatePlanItem(document.plan, hit.record);
    case FindKind::Contact:
        return locateIn(document.addressBook.contacts, hit.record);
    case FindKind::Organization:
        return locateIn(document.addressBook.organizations, hit.record);
    case FindKind::CustomDate:
        return locateIn(document.importantDays, hit.record);
    case FindKind::Date:
        break;
    }
    return std::nullopt;
}

}  // namespace vez
