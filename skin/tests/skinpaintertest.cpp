// The binding's fallback: without the skin library, or with one lacking entries, the programs draw no skin,
// lay out with a bar thickness of 3 and say nothing about it.

#include "skin/skinpainter.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace vez {

namespace {

constexpr QRgb kUntouched = qRgb(0, 0, 255);

QImage blankCanvas()
{
    QImage canvas(120, 80, QImage::Format_RGB32);
    canvas.fill(kUntouched);
    return canvas;
}

bool isBlank(const QImage& canvas)
{
    return canvas == blankCanvas();
}

TEST(SkinPainterFallback, MissingOrBrokenLibraryDrawsNothingAndGivesWidthThree)
{
    QTemporaryDir empty;
    QTemporaryDir broken;
    ASSERT_TRUE(empty.isValid() && broken.isValid());
    QFile junk(broken.filePath(SkinPainter::kLibraryName));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a shared library");
    junk.close();

    const std::string table[] = {
        empty.path().toStdString(),
        broken.path().toStdString(),
        empty.path().toStdString() + "/no such directory",
    };
    for (const std::string& dir : table) {
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        {
            SkinPainter skin(dir);
            QImage canvas = blankCanvas();
            QPainter painter(&canvas);
            EXPECT_EQ(skin.paintPan(&painter, 0, 0, 120, 80), 0) << dir;
            EXPECT_EQ(skin.paintBar(&painter, 0, 0, 0, 100), 0) << dir;
            EXPECT_EQ(skin.paintBar(&painter, 1, 0, 0, 60), 0) << dir;
            painter.end();
            EXPECT_TRUE(isBlank(canvas)) << dir;
            EXPECT_EQ(skin.barWidth(0), 3) << dir;
            EXPECT_EQ(skin.barWidth(1), 3) << dir;
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << dir;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << dir;
    }
}

// A library that exports only PutPan: the panel is its own, the missing entries fall back one by one.
TEST(SkinPainterFallback, MissingEntriesFallBackOneByOne)
{
    testing::internal::CaptureStderr();
    {
        SkinPainter skin(PARTIAL_SKIN_DIR);
        QImage canvas = blankCanvas();
        QPainter painter(&canvas);
        EXPECT_EQ(skin.paintBar(&painter, 0, 0, 0, 100), 0);
        EXPECT_EQ(skin.paintBar(&painter, 1, 0, 0, 60), 0);
        painter.end();
        EXPECT_TRUE(isBlank(canvas));
        EXPECT_EQ(skin.barWidth(0), 3);
        EXPECT_EQ(skin.barWidth(1), 3);

        painter.begin(&canvas);
        EXPECT_NE(skin.paintPan(&painter, 10, 20, 30, 40), 0);
        painter.end();
        EXPECT_EQ(canvas.pixel(10, 20), qRgb(255, 0, 255));
        EXPECT_EQ(canvas.pixel(29, 39), qRgb(255, 0, 255));
        EXPECT_EQ(canvas.pixel(30, 40), kUntouched);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Two bindings at once (one per drawing object) share the loaded library, and one going away leaves the
// other working.
TEST(SkinPainterBinding, BindingsComeAndGoIndependently)
{
    auto first = std::make_unique<SkinPainter>(VEZ_BIN_DIR);
    SkinPainter second(VEZ_BIN_DIR);
    EXPECT_EQ(first->barWidth(0), 5);
    first.reset();
    EXPECT_EQ(second.barWidth(1), 5);
    QImage canvas = blankCanvas();
    QPainter painter(&canvas);
    EXPECT_NE(second.paintBar(&painter, 0, 0, 0, 100), 0);
    painter.end();
    EXPECT_FALSE(isBlank(canvas));
}

}  // namespace

}  // namespace vez
