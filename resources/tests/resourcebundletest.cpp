#include "platform/gui/resourcebundle.h"

#include "platform/core/gbktext.h"
#include "testsupport/testapplication.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vez {

namespace {

const std::string kBundle = resourceBundlePath(VEZ_BIN_DIR);

// Every icon name the windows ask for, by the window that asks.
const std::map<std::string, std::vector<std::string>> kIconsByWindow = {
    {"organizer main window",
     {"IconExit", "IconSearch", "IconAddress", "IconSchedul", "IconToday", "IconImport", "IconExport", "IconHelp",
      "IconWeb"}},
    {"to-do editor", {"IconExit", "IconDelete", "IconSave"}},
    {"address book and dates panels", {"IconWrite", "IconDelAddress", "IconSearch", "IconExport", "IconExit"}},
    {"entry editor", {"IconSave", "IconWrite", "IconPrev", "IconNext", "IconExit"}},
    {"find result list", {"IconPerson", "IconAddress", "IconLVCalendar", "IconLVDay", "IconLVPlan"}},
    {"desktop calendar button bar",
     {"IconSchedul", "IconClock", "IconWrite", "IconHelp", "IconWeb", "IconAbout", "IconExit"}},
};

bool hasVisiblePixels(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

class ResourceBundle : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        ASSERT_TRUE(registerResourceBundle(kBundle)) << kBundle;
    }
    void TearDown() override { unregisterResourceBundle(kBundle); }
};

}  // namespace

TEST(ResourceBundlePath, IsTheBundleBesideThePrograms)
{
    EXPECT_EQ(resourceBundlePath("/opt/vez"), "/opt/vez/Resources.rcc");
}

TEST(ResourceBundleRegistration, FailsForMissingOrForeignFiles)
{
    testApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string missing = dir.path().toStdString() + "/Resources.rcc";
    EXPECT_FALSE(registerResourceBundle(missing));

    const std::string foreign = dir.path().toStdString() + "/Foreign.rcc";
    std::ofstream(foreign) << "this is not a resource bundle, only text that happens to be here\n";
    EXPECT_FALSE(registerResourceBundle(foreign));

    EXPECT_TRUE(iconByName("IconExit").isNull());
    EXPECT_FALSE(configurationText().has_value());
}

TEST(ResourceBundleRegistration, LooksUpNothingOnceUnregistered)
{
    testApplication();
    ASSERT_TRUE(registerResourceBundle(kBundle));
    EXPECT_FALSE(iconByName("IconExit").isNull());
    EXPECT_TRUE(unregisterResourceBundle(kBundle));
    EXPECT_TRUE(iconByName("IconExit").isNull());
    EXPECT_FALSE(configurationText().has_value());
}

TEST_F(ResourceBundle, EveryIconOfTheWindowsResolvesAtEverySize)
{
    for (const auto& [window, names] : kIconsByWindow) {
        for (const std::string& name : names) {
            SCOPED_TRACE(window + ": " + name);
            QIcon icon = iconByName(name);
            ASSERT_FALSE(icon.isNull());
            for (int size : {16, 24, 32, 48}) {
                QPixmap pixmap = icon.pixmap(size, size);
                EXPECT_EQ(pixmap.size(), QSize(size, size));
                EXPECT_TRUE(hasVisiblePixels(pixmap.toImage())) << size;
            }
        }
    }
}

// The program icon is drawn at every size from the title bar's to a dock's, not scaled up from 48 pixels.
TEST_F(ResourceBundle, ProgramIconHasWindowAndLargeSizes)
{
    QIcon icon = iconById(kProgramIconId);
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        EXPECT_TRUE(hasVisiblePixels(icon.pixmap(size, size).toImage())) << size;
    }
}

// Each name has a picture of its own: two commands never show the same icon by mistake.
TEST_F(ResourceBundle, IconsAreDistinctPictures)
{
    std::set<std::string> names;
    for (const auto& entry : kIconsByWindow)
        names.insert(entry.second.begin(), entry.second.end());
    names.insert("128");
    std::map<QByteArray, std::string> seen;
    for (const std::string& name : names) {
        QImage image = iconByName(name).pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
        QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        auto [it, inserted] = seen.emplace(bytes, name);
        EXPECT_TRUE(inserted) << name << " looks exactly like " << it->second;
    }
}

TEST_F(ResourceBundle, UnknownOrMalformedNamesGiveEmptyIcons)
{
    for (const char* name : {"IconNoSuchThing", "", "iconexit", "IconExit.png", "../24/IconExit", "24/IconExit",
                             "Icon Exit", "效率手册"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(iconByName(name).isNull());
    }
    EXPECT_TRUE(iconById(129).isNull());
}

TEST_F(ResourceBundle, ConfigurationTextIsTheGbkFormConfiguration)
{
    std::optional<std::string> text = configurationText();
    ASSERT_TRUE(text.has_value());
    std::ifstream source(VEZ_SOURCE_DIR "/resources/xmlConfig.xml", std::ios::binary);
    std::stringstream utf8;
    utf8 << source.rdbuf();
    EXPECT_EQ(*text, gbkFromUtf8(utf8.str()));
    EXPECT_NE(text->find("<InputPapers>"), std::string::npos);
    EXPECT_NE(text->find("<ComboVals>"), std::string::npos);
}

TEST_F(ResourceBundle, PointersComeFromTheBundleWithTheirHotSpots)
{
    for (int id : {kHandCursorId, kTextCursorId}) {
        SCOPED_TRACE(id);
        QCursor cursor = cursorById(id);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        QImage image = cursor.pixmap().toImage();
        ASSERT_EQ(image.size(), QSize(32, 32));
        // The hot spot sits on the drawn tip (a visible pixel within one pixel of it).
        QPoint hot = cursor.hotSpot();
        bool onShape = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.valid(hot + QPoint(dx, dy)) && qAlpha(image.pixel(hot + QPoint(dx, dy))) > 0)
                    onShape = true;
        EXPECT_TRUE(onShape) << hot.x() << "," << hot.y();
    }
    EXPECT_EQ(cursorById(1).shape(), Qt::ArrowCursor);
}

TEST(ResourceBundlePointers, FallBackToStandardShapesWithoutTheBundle)
{
    testApplication();
    EXPECT_EQ(cursorById(kHandCursorId).shape(), Qt::PointingHandCursor);
    EXPECT_EQ(cursorById(kTextCursorId).shape(), Qt::IBeamCursor);
    EXPECT_EQ(cursorById(0).shape(), Qt::ArrowCursor);
}

}  // namespace vez
