#include "organizer/find/documententryowner.h"

#include "datalib/contactentry.h"
#include "datalib/importantdayitem.h"
#include "datalib/organizationentry.h"
#include "datalib/personaldocument.h"

#include <algorithm>
#include <utility>

namespace vez {

namespace {

// The record `step` places away from `current` in `list`; null at either end. `found` tells whether the
// list holds `current` at all.
template <typename T>
MarkupRecord* neighbour(const OwnedList<T>& list, const MarkupRecord* current, int step, bool& found)
{
    const auto at = std::find_if(list.begin(), list.end(), [&](const auto& held) { return held.get() == current; });
    if (at == list.end())
        return nullptr;
    found = true;
    const auto position = (at - list.begin()) + step;
    if (position < 0 || position >= static_cast<decltype(position)>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(position)].get();
}

template <typename T>
bool inList(const OwnedList<T>& list, const MarkupRecord* record)
{
    return std::any_of(list.begin(), list.end(), [record](const auto& held) { return held.get() == record; });
}

}  // namespace

DocumentEntryOwner::DocumentEntryOwner(PersonalDocument& document, std::function<void()> reportChange)
    : document_(document),
      reportChange_(std::move(reportChange))
{
}

void DocumentEntryOwner::addContact(std::unique_ptr<ContactEntry> record)
{
    document_.addressBook.contacts.push_back(std::move(record));
}

void DocumentEntryOwner::addOrganization(std::unique_ptr<OrganizationEntry> record)
{
    document_.addressBook.organizations.push_back(std::move(record));
}

void DocumentEntryOwner::addDateItem(std::unique_ptr<ImportantDayItem> record)
{
    document_.importantDays.push_back(std::move(record));
}

MarkupRecord* DocumentEntryOwner::previousRecord(const MarkupRecord* current)
{
    return stepRecord(current, -1);
}

MarkupRecord* DocumentEntryOwner::nextRecord(const MarkupRecord* current)
{
    return stepRecord(current, 1);
}

MarkupRecord* DocumentEntryOwner::stepRecord(const MarkupRecord* current, int step) const
{
    if (!current)
        return nullptr;
    bool found = false;
    if (MarkupRecord* next = neighbour(document_.addressBook.contacts, current, step, found); found)
        return next;
    if (MarkupRecord* next = neighbour(document_.addressBook.organizations, current, step, found); found)
        return next;
    return neighbour(document_.importantDays, current, step, found);
}

ContactEntry* DocumentEntryOwner::contactNamed(const std::string& name)
{
    return document_.addressBook.findContact(name);
}

OrganizationEntry* DocumentEntryOwner::organizationNamed(const std::string& name)
{
    return document_.addressBook.findOrganization(name);
}

ImportantDayItem* DocumentEntryOwner::dateItemDescribed(const std::string& description)
{
    return document_.findImportantDay(description);
}

bool DocumentEntryOwner::holds(const MarkupRecord* record) const
{
    if (!record)
        return false;
    return inList(document_.addressBook.contacts, record) || inList(document_.addressBook.organizations, record)
           || inList(document_.importantDays, record);
}

void DocumentEntryOwner::reportChange()
{
    if (reportChange_)
        reportChange_();
}

}  // namespace vez
