/*
 * Checks the Songti font helpers: the installed substitution resolves to a face that has every
 * sample Chinese character, and songtiFont turns window heights and weights into pixel sizes and
 * font weights.
 */
#include "platform/gui/songtifont.h"

#include "platform/gui/qttext.h"
#include "testsupport/testapplication.h"

#include <QFontInfo>
#include <QRawFont>

#include <gtest/gtest.h>

namespace vez {

TEST(SongtiFont, MapsToAnInstalledFaceWithChineseGlyphs)
{
    testApplication();
    const QString family = installSongtiSubstitution();
    ASSERT_FALSE(family.isEmpty());
    EXPECT_EQ(songtiFamily(), family);

    QFont font = songtiFont(12);
    EXPECT_EQ(QFontInfo(font).family(), family);
    QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    for (QChar c : toQt("效率手册"))
        EXPECT_TRUE(raw.supportsCharacter(c)) << int(c.unicode());

    // Any font that names the face itself gets the same mapping.
    EXPECT_EQ(QFontInfo(QFont(toQt("宋体"))).family(), family);
}

TEST(SongtiFont, TakesWindowHeightsAndWin32Weights)
{
    testApplication();
    struct Case {
        int height, weight, pixelSize;
    };
    // Height 0 falls back to 16 pixels and a negative height counts by its size, so -16 also gives
    // 16.
    for (Case c : {Case{12, 400, 12}, Case{14, 600, 14}, Case{24, 100, 24}, Case{0, 400, 16}, Case{-16, 400, 16}}) {
        SCOPED_TRACE(c.height);
        QFont font = songtiFont(c.height, c.weight);
        EXPECT_EQ(font.pixelSize(), c.pixelSize);
        EXPECT_EQ(font.weight(), c.weight);
    }
    // A weight of 0 gives the normal weight.
    EXPECT_EQ(songtiFont(12, 0).weight(), QFont::Normal);
}

}  // namespace vez
