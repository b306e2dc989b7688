#include "companions/companionarguments.h"

#include "platform/core/gbktext.h"
#include "testsupport/rectedges.h"

#include <gtest/gtest.h>

namespace vez {

TEST(CompanionArguments, ScansTheRectangleTheSideAndTheTitle)
{
    struct Case {
        const char* parameter;
        Edges rect;  // (0, 0, 0, 0): no rectangle
        PanelSide side;
        std::string title;
    };
    // clang-format off
    const Case cases[] = {
        {"10,20,410,260,0,当日要务",  {10, 20, 410, 260}, PanelSide::Left,  "当日要务"},
        {"10,20,410,260,1,8:5提示",   {10, 20, 410, 260}, PanelSide::Right, "8:5提示"},
        // The title is everything after the fifth comma, its own commas and blanks included.
        {"10,20,410,260,1,a,b c ",    {10, 20, 410, 260}, PanelSide::Right, "a,b c "},
        {"10,20,410,260,1,",          {10, 20, 410, 260}, PanelSide::Right, ""},
        {"10,20,410,260,1",           {10, 20, 410, 260}, PanelSide::Right, ""},
        {"10,20,410,260,0",           {10, 20, 410, 260}, PanelSide::Left,  ""},
        {"10,20,410,260",             {10, 20, 410, 260}, PanelSide::Right, ""},
        {"10, 20, 410, 260, 0,x",     {10, 20, 410, 260}, PanelSide::Left,  "x"},
        // A screen left of the main one has negative coordinates.
        {"-400,0,0,240,0,x",          {-400, 0, 0, 240},  PanelSide::Left,  "x"},
        {"10,20,410,260,7,x",         {10, 20, 410, 260}, PanelSide::Right, "x"},
        // Not a whole rectangle, or an empty one: the window goes where it goes without one.
        {"10,20",                     {0, 0, 0, 0},       PanelSide::Right, ""},
        {"10,20,5,260,0,x",           {0, 0, 0, 0},       PanelSide::Left,  "x"},
        {"10,20,410,20,0,x",          {0, 0, 0, 0},       PanelSide::Left,  "x"},
        {"",                          {0, 0, 0, 0},       PanelSide::Right, ""},
        // The comma must follow the number at once: scanning stops there, and nothing after it counts.
        {"10 ,20,410,260,0,x",        {0, 0, 0, 0},       PanelSide::Right, ""},
        {"10,20,410,260,x,y",         {10, 20, 410, 260}, PanelSide::Right, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        const CompanionArguments arguments = parseCompanionArguments(c.parameter);
        const Edges rect = arguments.rect.isEmpty() ? Edges{0, 0, 0, 0} : edgesOf(arguments.rect);
        EXPECT_EQ(rect, c.rect) << utf8FromGbk(c.parameter);
        EXPECT_EQ(arguments.panelSide, c.side) << utf8FromGbk(c.parameter);
        EXPECT_EQ(arguments.title, c.title) << utf8FromGbk(c.parameter);
    }
}

TEST(CompanionArguments, TheCommandLineIsJoinedAgainAndMadeGbk)
{
    const QStringList arguments = {QStringLiteral("/opt/vez/speaker"), QStringLiteral("1,2,401,242,0,周末"),
                                   QStringLiteral("聚会")};
    EXPECT_EQ(companionParameter(arguments), "1,2,401,242,0,周末 聚会");
    EXPECT_EQ(parseCompanionArguments(companionParameter(arguments)).title, "周末 聚会");
    EXPECT_EQ(companionParameter({QStringLiteral("speaker")}), "");
}

TEST(CompanionArguments, WithoutARectangleTheWindowTakesTheHiddenPanelsCorner)
{
    const QRect screen(0, 0, 1024, 768);
    EXPECT_EQ(edgesOf(companionGeometry(parseCompanionArguments(""), screen)), (Edges{624, 500, 1024, 740}));
    EXPECT_EQ(edgesOf(companionGeometry(parseCompanionArguments("5,6,405,246,0"), screen)), (Edges{5, 6, 405, 246}));
}

}  // namespace vez
