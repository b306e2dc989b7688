#pragma once

#include "organizer/addressbook/entryowner.h"

#include <functional>

namespace vez {

class PersonalDocument;

// The entry editor's owner when no book panel is open: the find dialog opened from the main window edits a
// contact, an organization or a custom date straight in the document. New records are appended to the
// document's lists, the previous and next records are those of the document's order in the list that holds
// the current one, and a saved change goes to `reportChange` (the main window's save). There are no trees
// to keep in step, so refresh does nothing.
class DocumentEntryOwner : public EntryOwner {
public:
    // `document` must outlive the owner.
    DocumentEntryOwner(PersonalDocument& document, std::function<void()> reportChange);

    void addContact(std::unique_ptr<ContactEntry> record) override;
    void addOrganization(std::unique_ptr<OrganizationEntry> record) override;
    void addDateItem(std::unique_ptr<ImportantDayItem> record) override;
    MarkupRecord* previousRecord(const MarkupRecord* current) override;
    MarkupRecord* nextRecord(const MarkupRecord* current) override;
    void refresh() override {}
    ContactEntry* contactNamed(const std::string& name) override;
    OrganizationEntry* organizationNamed(const std::string& name) override;
    ImportantDayItem* dateItemDescribed(const std::string& description) override;
    bool holds(const MarkupRecord* record) const override;
    void reportChange() override;

private:
    MarkupRecord* stepRecord(const MarkupRecord* current, int step) const;

    PersonalDocument& document_;
    std::function<void()> reportChange_;
};

}  // namespace vez
