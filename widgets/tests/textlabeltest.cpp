#include "widgets/textlabel.h"

#include "testsupport/testapplication.h"
#include "widgets/fonts.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace vez {

using vez::placeRect;

namespace {

QImage drawOnWhite(const TextLabel& label, QSize size = QSize(120, 120))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    label.draw(painter);
    return image;
}

int countNonWhite(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) != qRgb(255, 255, 255);
    return count;
}

}  // namespace

TEST(TextLabelPlace, AnchorSitsWhereTheFlagsSay)
{
    struct Case {
        int flags;
        QRect expected;
    };
    // A 40 x 12 text placed at (100, 50); an axis without a flag keeps the measured position (7, 9).
    const Case cases[] = {
        {TextLabel::AlignLeft | TextLabel::AlignTop, QRect(100, 50, 40, 12)},
        {TextLabel::AlignCenter | TextLabel::AlignVCenter, QRect(80, 44, 40, 12)},
        {TextLabel::AlignRight | TextLabel::AlignBottom, QRect(60, 38, 40, 12)},
        {TextLabel::AlignLeft | TextLabel::AlignCenter | TextLabel::AlignRight, QRect(100, 9, 40, 12)},
        {TextLabel::AlignCenter | TextLabel::AlignRight | TextLabel::AlignBottom, QRect(80, 38, 40, 12)},
        {TextLabel::AlignVCenter | TextLabel::AlignBottom, QRect(7, 44, 40, 12)},
        {0, QRect(7, 9, 40, 12)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeRect(QRect(7, 9, 40, 12), QSize(40, 12), 100, 50, c.flags), c.expected) << c.flags;
    // Odd sizes centre with truncating division, as the programs computed.
    EXPECT_EQ(placeRect(QRect(), QSize(41, 13), 100, 50, TextLabel::AlignCenter | TextLabel::AlignVCenter),
              QRect(80, 44, 41, 13));
}

TEST(TextLabelPlace, FollowsANewAnchorAlsoWhenTheSizeStaysTheSame)
{
    testApplication();
    TextLabel label;
    label.text = "日计划";
    label.fontHeight = 12;
    label.createFont();
    label.place(100, 20, TextLabel::AlignCenter | TextLabel::AlignVCenter);
    const QRect first = label.rect;
    EXPECT_EQ(first.left(), 100 - first.width() / 2);
    EXPECT_EQ(first.top(), 20 - first.height() / 2);
    label.place(60, 40, TextLabel::AlignCenter | TextLabel::AlignVCenter);
    EXPECT_EQ(label.rect.size(), first.size());
    EXPECT_EQ(label.rect.left(), 60 - first.width() / 2);
    EXPECT_EQ(label.rect.top(), 40 - first.height() / 2);
    EXPECT_EQ(label.anchorX, 60);
    EXPECT_EQ(label.anchorY, 40);
}

TEST(TextLabelMeasure, HorizontalIsOneLineFromTheTopLeft)
{
    testApplication();
    TextLabel label;
    label.fontHeight = 12;
    label.createFont();
    label.rect = QRect(10, 20, 5, 5);
    label.text = "长期目标";
    const QRect measured = label.measure();
    EXPECT_EQ(measured.topLeft(), QPoint(10, 20));
    EXPECT_EQ(measured.height(), 12);
    EXPECT_GE(measured.width(), 4 * 10);  // four full-width characters of a 12-pixel face
    label.text.clear();
    EXPECT_TRUE(label.measure().isEmpty());
}

TEST(TextLabelMeasure, VerticalBlankAdvancesHalfALine)
{
    // "日  志": a full line, two half lines for the blanks, a full line.
    EXPECT_EQ(vez::verticalTextHeight("日  志", 16), 16 + 8 + 8 + 16);
    EXPECT_EQ(vez::verticalTextHeight("年计划", 12), 36);
    EXPECT_EQ(vez::verticalTextHeight("", 12), 0);

    testApplication();
    TextLabel label;
    label.horizontal = false;
    label.text = "日  志";
    const QRect measured = label.measure();
    EXPECT_EQ(measured.topLeft(), QPoint(0, 0));
    EXPECT_EQ(measured.height(), 48);
}

TEST(TextLabelDraw, EmptyTextDrawsNothing)
{
    testApplication();
    TextLabel label;
    label.transparent = false;
    label.labelBack = Qt::red;
    label.place(50, 50, TextLabel::AlignCenter | TextLabel::AlignVCenter);
    EXPECT_TRUE(label.rect.isEmpty());
    const QImage image = drawOnWhite(label);
    EXPECT_EQ(countNonWhite(image, image.rect()), 0);
}

TEST(TextLabelDraw, FillsItsRectangleUnlessTransparentAndStaysInside)
{
    testApplication();
    TextLabel label;
    label.text = "效率手册";
    label.fontHeight = 12;
    label.createFont();
    label.rect = QRect(10, 10, 80, 30);
    label.align = TextLabel::AlignCenter | TextLabel::AlignVCenter;
    label.transparent = false;
    label.labelBack = QColor(204, 255, 255);
    const QImage image = drawOnWhite(label);
    EXPECT_EQ(image.pixelColor(11, 11), QColor(204, 255, 255));
    EXPECT_EQ(image.pixelColor(88, 38), QColor(204, 255, 255));
    EXPECT_EQ(countNonWhite(image, QRect(0, 0, 120, 10)), 0);
    EXPECT_EQ(countNonWhite(image, QRect(0, 40, 120, 80)), 0);

    label.transparent = true;
    const QImage text = drawOnWhite(label);
    // The text is centred: ink on both sides of the middle, none at the rectangle's far corners.
    EXPECT_GT(countNonWhite(text, QRect(10, 10, 40, 30)), 0);
    EXPECT_GT(countNonWhite(text, QRect(50, 10, 40, 30)), 0);
    EXPECT_EQ(countNonWhite(text, QRect(10, 10, 8, 30)), 0);
    EXPECT_EQ(countNonWhite(text, QRect(0, 0, 120, 10)), 0);
}

TEST(TextLabelDraw, VerticalStacksCharactersWithAGapForBlanks)
{
    testApplication();
    TextLabel label;
    label.horizontal = false;
    label.text = "日  志";
    label.fontHeight = 16;
    label.createFont();
    label.place(30, 40, TextLabel::AlignCenter | TextLabel::AlignTop);
    ASSERT_EQ(label.rect.top(), 40);
    ASSERT_EQ(label.rect.height(), 48);
    const QImage image = drawOnWhite(label);
    const int left = label.rect.left();
    const int width = label.rect.width();
    EXPECT_GT(countNonWhite(image, QRect(left, 40, width, 16)), 0);  // 日
    EXPECT_EQ(countNonWhite(image, QRect(left, 57, width, 10)), 0);  // the blank line between
    EXPECT_GT(countNonWhite(image, QRect(left, 72, width, 16)), 0);  // 志
    EXPECT_EQ(countNonWhite(image, QRect(0, 89, 120, 31)), 0);
}

}  // namespace vez
