#pragma once

#include <memory>
#include <string>

namespace vez {

class ContactEntry;
class ImportantDayItem;
class MarkupRecord;
class OrganizationEntry;

// The four kinds of entry the address book and the dates book hold, numbered as the entry editor counts them.
// Routine affairs are important days of type 1; the editor edits both date kinds with the same page.
enum class EntryKind { Contact = 0, Organization = 1, ImportantDate = 2, RoutineAffair = 3 };

// What the entry editor asks of the book panel that opened it: the panel owns the trees and knows the document,
// the editor only builds and reads its page. Records are owned by the document's lists; the pointers handed out
// here are borrowed and may go stale when another window deletes the record, so a holder asks `holds` first.
class EntryOwner {
public:
    virtual ~EntryOwner() = default;

    // Hands a new record to the document: appended to its list and shown, selected, in the tree that holds its
    // kind (the contacts' tree is sorted again).
    virtual void addContact(std::unique_ptr<ContactEntry> record) = 0;
    virtual void addOrganization(std::unique_ptr<OrganizationEntry> record) = 0;
    virtual void addDateItem(std::unique_ptr<ImportantDayItem> record) = 0;

    // Moves the selection to the record before or after `current` in the tree that holds `current`, and returns
    // it; null at either end, or when `current` is no longer shown.
    virtual MarkupRecord* previousRecord(const MarkupRecord* current) = 0;
    virtual MarkupRecord* nextRecord(const MarkupRecord* current) = 0;

    // Shows the chosen record's details again, after an edit in place.
    virtual void refresh() = 0;

    // The duplicate checks: the first record whose name (description) equals the text byte for byte, or null.
    virtual ContactEntry* contactNamed(const std::string& name) = 0;
    virtual OrganizationEntry* organizationNamed(const std::string& name) = 0;
    virtual ImportantDayItem* dateItemDescribed(const std::string& description) = 0;

    // Whether `record` is still in the document, by identity.
    virtual bool holds(const MarkupRecord* record) const = 0;

    // One saved change: the main window saves the file, notifies the desktop calendar and redraws.
    virtual void reportChange() = 0;
};

}  // namespace vez
