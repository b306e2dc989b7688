#include "organizer/find/documententryowner.h"

#include "datalib/contactentry.h"
#include "datalib/importantdayitem.h"
#include "datalib/organizationentry.h"
#include "datalib/personaldocument.h"

#include <gtest/gtest.h>

#include <memory>

namespace vez {

namespace {

// A document with two contacts, one organization and two dates, one of them a routine affair.
class DocumentEntryOwnerTest : public testing::Test {
protected:
    DocumentEntryOwnerTest()
    {
        for (const char* name : {"张三", "李四"})
            document_.addressBook.contacts.appendNew()->name = name;
        document_.addressBook.organizations.appendNew()->name = "银行";
        for (int type : {0, 1}) {
            ImportantDayItem* item = document_.importantDays.appendNew();
            item->description = type ? "例会" : "生日";
            item->type = type;
        }
    }

    MarkupRecord* contact(std::size_t i) { return document_.addressBook.contacts[i].get(); }
    MarkupRecord* date(std::size_t i) { return document_.importantDays[i].get(); }

    PersonalDocument document_;
    int reports_ = 0;
    DocumentEntryOwner owner_{document_, [this] { ++reports_; }};
};

TEST_F(DocumentEntryOwnerTest, StepsRunInDocumentOrderInsideTheListThatHoldsTheRecord)
{
    EXPECT_EQ(owner_.nextRecord(contact(0)), contact(1));
    EXPECT_EQ(owner_.previousRecord(contact(1)), contact(0));
    EXPECT_EQ(owner_.nextRecord(contact(1)), nullptr) << "the last contact does not step into the organizations";
    EXPECT_EQ(owner_.previousRecord(contact(0)), nullptr);
    EXPECT_EQ(owner_.nextRecord(document_.addressBook.organizations[0].get()), nullptr);
    // Both date kinds are one list of the document.
    EXPECT_EQ(owner_.nextRecord(date(0)), date(1));
    const ContactEntry stranger;
    EXPECT_EQ(owner_.nextRecord(&stranger), nullptr);
    EXPECT_EQ(owner_.nextRecord(nullptr), nullptr);
}

TEST_F(DocumentEntryOwnerTest, HoldsByIdentityAndAddsToTheDocumentsLists)
{
    EXPECT_TRUE(owner_.holds(contact(1)));
    EXPECT_TRUE(owner_.holds(date(1)));
    ContactEntry sameName;
    sameName.name = "张三";
    EXPECT_FALSE(owner_.holds(&sameName)) << "a record of the same name is another record";
    EXPECT_FALSE(owner_.holds(nullptr));
    MarkupRecord* gone = contact(0);
    document_.addressBook.contacts.erase(document_.addressBook.contacts.begin());
    EXPECT_FALSE(owner_.holds(gone));

    auto added = std::make_unique<OrganizationEntry>();
    added->name = "医院";
    OrganizationEntry* organization = added.get();
    owner_.addOrganization(std::move(added));
    EXPECT_EQ(document_.addressBook.organizations.back().get(), organization);
    EXPECT_EQ(owner_.organizationNamed("医院"), organization);
    EXPECT_EQ(owner_.contactNamed("李四"), contact(0));
    EXPECT_EQ(owner_.dateItemDescribed("例会"), date(1));
    EXPECT_EQ(owner_.contactNamed("王五"), nullptr);

    EXPECT_EQ(reports_, 0);
    owner_.reportChange();
    EXPECT_EQ(reports_, 1);
}

}  // namespace

}  // namespace vez
