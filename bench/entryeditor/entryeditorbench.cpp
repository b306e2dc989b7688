#include "datalib/datastore.h"
#include "organizer/addressbook/entryeditor.h"
#include "organizer/addressbook/entryowner.h"
#include "platform/gui/resourcebundle.h"
#include "platform/gui/songtifont.h"
#include "tools/vezdata/sampledata.h"
#include "widgets/inputpaperview.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

namespace vez {

namespace {

// The book panel's part in a save, over the store's document: the look-ups by list, and the change report
// as the main window makes it (the whole data file saved).
class StoreOwner : public EntryOwner {
public:
    void addContact(std::unique_ptr<ContactEntry> record) override { book().contacts.push_back(std::move(record)); }
    void addOrganization(std::unique_ptr<OrganizationEntry> record) override
    {
        book().organizations.push_back(std::move(record));
    }
    void addDateItem(std::unique_ptr<ImportantDayItem> record) override
    {
        DataStore::Instance().document.importantDays.push_back(std::move(record));
    }
    MarkupRecord* previousRecord(const MarkupRecord*) override { return nullptr; }
    MarkupRecord* nextRecord(const MarkupRecord*) override { return nullptr; }
    void refresh() override {}
    ContactEntry* contactNamed(const std::string& name) override { return book().findContact(name); }
    OrganizationEntry* organizationNamed(const std::string& name) override { return book().findOrganization(name); }
    ImportantDayItem* dateItemDescribed(const std::string& description) override
    {
        return DataStore::Instance().document.findImportantDay(description);
    }
    bool holds(const MarkupRecord* record) const override
    {
        const auto& contacts = book().contacts;
        return std::any_of(contacts.begin(), contacts.end(), [&](const auto& c) { return c.get() == record; });
    }
    void reportChange() override { benchmark::DoNotOptimize(DataStore::Instance().Save()); }

private:
    static AddressBook& book() { return DataStore::Instance().document.addressBook; }
};

// The data file of ten years of daily plans and 2000 contacts (what `vezdata sample --years 10 --contacts
// 2000` writes), loaded into the store with the shipped form configuration.
struct Fixture {
    Fixture() : image(420, 480, QImage::Format_ARGB32_Premultiplied)
    {
        vez::registerResourceBundle(vez::resourceBundlePath(VEZ_BIN_DIR));
        DataStore::Instance().LoadConfig(vez::configurationText().value_or(std::string()));
        DataStore::Instance().Load(directory.path().toStdString() + "/PersonalData.dat");
        DataStore::Instance().document = makeSampleDocument(10, 2000);
        DataStore::Instance().Save();
    }

    ContactEntry* contact(std::size_t index)
    {
        return DataStore::Instance().document.addressBook.contacts[index].get();
    }

    QTemporaryDir directory;
    QImage image;
    StoreOwner owner;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// "修改" on a contact: the editor built on the record, its page filled from it, and painted once.
void BM_OpenContactEditorPainted(benchmark::State& state)
{
    Fixture& f = fixture();
    std::size_t index = 0;
    for (auto _ : state) {
        EntryEditor editor(EntryKind::Contact, f.contact(index), f.owner);
        editor.render(&f.image);
        benchmark::DoNotOptimize(f.image.constBits());
        index = (index + 1) % 2000;
    }
}
BENCHMARK(BM_OpenContactEditorPainted)->Unit(benchmark::kMillisecond);

// "存盘并退出" after an edit of a contact's mobile number: the page read back into the record in place and
// the change report's save of the whole data file. Should stay under 0.2 s.
void BM_SaveContactEdit(benchmark::State& state)
{
    Fixture& f = fixture();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<EntryEditor>(EntryKind::Contact, f.contact(7), f.owner);
        editor->page()->SetCellText("手机：", 0, "1390000" + std::to_string(1000 + round++ % 1000));
        state.ResumeTiming();
        benchmark::DoNotOptimize(editor->saveAndQuit());
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveContactEdit)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace vez

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vez::installSongtiSubstitution();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
