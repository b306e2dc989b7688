#include "organizer/addressbook/bookpanellayout.h"

#include "widgets/winrect.h"

#include <gtest/gtest.h>

namespace vez {

namespace {

using vez::rectFromEdges;

TEST(BookPanelLayoutTest, ButtonsStandFromTheRightEdgeLeftwardsInCreationOrder)
{
    // A client of 640 x 460: inside the 6-pixel inset the right edge is 634, the top 6.
    const BookPanelLayout layout = vez::bookPanelLayout(QRect(0, 0, 640, 460), 5);
    ASSERT_EQ(layout.buttons.size(), 5u);
    const QRect expected[] = {
        rectFromEdges(594, 7, 634, 52),  // "退出", rightmost
        rectFromEdges(554, 7, 594, 52),  // "查找"
        rectFromEdges(514, 7, 554, 52),  // "删除"
        rectFromEdges(474, 7, 514, 52),  // "修改"
        rectFromEdges(434, 7, 474, 52),  // "添加", leftmost
    };
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(layout.buttons[i], expected[i]) << "button " << i;
    EXPECT_EQ(layout.band, rectFromEdges(6, 6, 634, 58));
    // The title keeps clear of the buttons.
    EXPECT_EQ(layout.title, rectFromEdges(6, 6, 428, 58));
}

TEST(BookPanelLayoutTest, FolderBarTakesTheRight210PixelsBelowTheBandAndTheDetailPageTheRest)
{
    struct Case {
        const char* what;
        QRect client;
        QRect folderBar;
        QRect detail;
    };
    const Case cases[] = {
        {"opening size", QRect(0, 0, 640, 460), rectFromEdges(424, 58, 634, 454), rectFromEdges(6, 58, 418, 454)},
        {"resized", QRect(0, 0, 900, 700), rectFromEdges(684, 58, 894, 694), rectFromEdges(6, 58, 678, 694)},
        // Narrower than the folder bar: the detail page shrinks to nothing rather than turning inside out.
        {"narrow", QRect(0, 0, 200, 300), rectFromEdges(-16, 58, 194, 294), rectFromEdges(6, 58, 6, 294)},
    };
    for (const Case& c : cases) {
        const BookPanelLayout layout = vez::bookPanelLayout(c.client, 5);
        EXPECT_EQ(layout.folderBar, c.folderBar) << c.what;
        EXPECT_EQ(layout.detail, c.detail) << c.what;
        if (!layout.detail.isEmpty()) {
            EXPECT_FALSE(layout.detail.intersects(layout.folderBar)) << c.what;
        }
    }
}

}  // namespace

}  // namespace vez
