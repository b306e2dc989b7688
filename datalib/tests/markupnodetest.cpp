/*
 * Tests MarkupNode, a tolerant reader that turns XML-like text into a tree of named nodes with
 * name-sorted attributes and concatenated text. The picture helper flattens a tree into one
 * string, so each case is checked with a single string comparison. A trailing ! in the picture
 * marks a node that ran out of input. Further tests vary byte offsets, integer reading, cursor
 * walking and removal, and very deep nesting, and one opens a file that does not exist.
 */
#include "datalib/markupnode.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <iterator>
#include <string>

namespace vez {

namespace {

// A compact picture of a tree: Name[a=1;b=2]'text'{child,child}! where "!" marks a node that met the end of
// the input.
std::string picture(const MarkupNode& node)
{
    // Attributes print in their stored order. Text is shown in quotes only when non-empty, and
    // children in braces, so a leaf with nothing else prints as its bare tag name.
    std::string out(node.TagName());
    if (!node.attributes().empty()) {
        out += '[';
        for (std::size_t i = 0; i < node.attributes().size(); ++i) {
            if (i > 0)
                out += ';';
            out += node.attributes()[i].Name();
            out += '=';
            out += node.attributes()[i].Value();
        }
        out += ']';
    }
    if (!node.Text().empty())
        out.append("'").append(node.Text()).append("'");
    if (!node.children().empty()) {
        out += '{';
        for (std::size_t i = 0; i < node.children().size(); ++i) {
            if (i > 0)
                out += ',';
            out += picture(node.children()[i]);
        }
        out += '}';
    }
    // Printed after the children, so R{AA!}! shows that both the child and the root met the end.
    if (node.atEnd())
        out += '!';
    return out;
}

// found is what Parse should return. tree is the expected picture even when found is false.
struct ReaderCase {
    const char* what;
    std::string input;
    bool found;
    const char* tree;
};

TEST(MarkupNodeTest, ReaderCases)
{
    using namespace std::string_literals;
    // An unclosed element turns later end tags into child nodes named like /R. When the root is
    // missing, the node still takes the requested name and is marked at the end, giving R!.
    const ReaderCase cases[] = {
        {"declaration and blank lines before the root are skipped",
         "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n\r\n<R a=\"1\">\r\n</R>\r\n", true, "R[a=1]"},
        {"stray text and other elements before the root are skipped", "junk<X>x</X><R></R>", true, "R"},
        {"zeros after the end tag are never read, zeros in character data are dropped", "<R>ab\0c</R>\0\0\0"s, true,
         "R'abc'"},
        {"line breaks before kept text are dropped, after kept text they stay", "<R>\r\n\t  two\r\nlines</R>", true,
         "R'  two\r\nlines'"},
        {"a start tag broken over two lines reads like the one-line form", "<R><EE a=\"1\"\r\n b=\"2\" /></R>", true,
         "R{EE[a=1;b=2]}"},
        {"a value holding > inside quotes keeps it", "<R><EE a=\"x>y\" /></R>", true, "R{EE[a=x>y]}"},
        {"attributes are ordered by name", "<R><EE b=\"2\" a=\"1\" /></R>", true, "R{EE[a=1;b=2]}"},
        {"a repeated attribute replaces the value", "<R><EE a=\"1\" a=\"2\" /></R>", true, "R{EE[a=2]}"},
        {"blanks around = are allowed, values are verbatim", "<R><EE a = \" [&sa] \" /></R>", true, "R{EE[a= [&sa] ]}"},
        {"a bare value ends the scan of the tag's attributes", "<R><EE z=\"0\" a=1 b=\"2\" /></R>", true, "R{EE[z=0]}"},
        {"with content, without blank before /> and with a blank", "<R><AB>x</AB><AB/><AB /></R>", true,
         "R{AB'x',AB/,AB}"},
        {"text around an empty child is concatenated", "<R><AA>abc<BB />def</AA></R>", true, "R{AA'abcdef'{BB}}"},
        {"a missing end tag makes every later element a descendant", "<R><AA><BB></BB><CC></CC></R>", true,
         "R{AA{BB,CC,/R!}!}!"},
        {"an end tag in lower case does not close an upper-case element", "<R><AB>x</ab></AB></R>", true,
         "R{AB'x'{/ab{/AB{/R!}!}!}!}!"},
        {"elements with a one-byte name are dropped with their content", "<R><a>t<BB /></a><CC /></R>", true, "R{CC}"},
        {"a comment is taken as a start tag without end tag", "<R><!-- note --><BB /></R>", true, "R{!--{BB,/R!}!}!"},
        {"the root is named exactly, case-sensitively", "<r></r>", false, "R!"},
        {"no root", "", false, "R!"},
        {"the input ends inside the root's content", "<R><AA>", true, "R{AA!}!"},
        {"the input ends inside a tag: the partial tag is not parsed", "<R><AA b=\"1", true, "R!"},
    };
    for (const ReaderCase& c : cases) {
        MarkupNode root;
        // Parse names the root by its second argument and returns whether an element of exactly
        // that name was found.
        EXPECT_EQ(root.Parse(c.input, "R"), c.found) << c.what;
        EXPECT_EQ(picture(root), c.tree) << c.what;
    }
}

// The reader looks at tags and runs of character data many bytes at a step, so the same few shapes are read with
// the byte that matters (a quoted ">", a line break inside a tag, a zero in a text, the end of the input, the
// quote that ends a value) at every offset across several steps, and with attribute lists long enough to be
// searched byte by byte.
TEST(MarkupNodeTest, LongTagsAndTextsReadAlikeWhereverTheirBytesFall)
{
    using namespace std::string_literals;
    // k from 0 to 79 shifts the byte that matters one position at a time, with 40 y bytes after
    // it.
    for (std::size_t k = 0; k < 80; ++k) {
        const std::string x(k, 'x');
        const std::string y(40, 'y');
        // The trees are in `expected`, in the same order.
        const ReaderCase cases[] = {
            {"a quoted >", "<R>\n<EE a=\"" + x + ">" + y + "\" b=\"2\" /></R>", true, ""},
            {"a line break inside a value", "<R><EE a=\"" + x + "\r\n" + y + "\" b=\"2\" /></R>", true, ""},
            {"a line break between attributes", "<R><EE a=\"" + x + "\"\r\n b=\"" + y + "\" /></R>", true, ""},
            {"a zero byte in a text", "<R><EE>" + x + "\0"s + y + "</EE></R>", true, ""},
            {"a text and a tag", "<R>\r\n" + x + "<EE c=\"" + y + "\"/></R>", true, ""},
            {"the input ends inside a value", "<R><EE a=\"" + x + ">" + y, true, ""},
            {"the input ends inside a tag", "<R><EE a=\"" + x + "\" " + y, true, ""},
            {"many attributes",
             "<R><EE a0=\"" + x + "\" a1=\"" + x + "\" a2 = \"" + x + "\" a3=\"" + x + "\" a4=\"1\"/></R>", true, ""},
        };
        // A line break inside a value is dropped, joining x and y. The text before EE is kept only
        // when x is non-empty, since the leading line break alone is dropped. Input that ends
        // inside the tag leaves only R!.
        const std::string expected[] = {
            "R{EE[a=" + x + ">" + y + ";b=2]}",
            "R{EE[a=" + x + y + ";b=2]}",
            "R{EE[a=" + x + ";b=" + y + "]}",
            "R{EE'" + x + y + "'}",
            x.empty() ? "R{EE[c=" + y + "]}" : "R'" + x + "'{EE[c=" + y + "]}",
            "R!",
            "R!",
            "R{EE[a0=" + x + ";a1=" + x + ";a2=" + x + ";a3=" + x + ";a4=1]}",
        };
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            MarkupNode root;
            EXPECT_EQ(root.Parse(cases[i].input, "R"), cases[i].found) << cases[i].what << " at " << k;
            EXPECT_EQ(picture(root), expected[i]) << cases[i].what << " at " << k;
        }
    }
    // Attribute lists are sorted as they are read: repeated names anywhere in the list.
    MarkupNode root;
    ASSERT_TRUE(root.Parse("<R><EE d=\"4\" b=\"1\" c=\"3\" a=\"0\" b=\"2\" d=\"5\" a=\"6\" /></R>", "R"));
    // a, b and d each appear twice, out of order, and the last value of each name wins.
    EXPECT_EQ(picture(root), "R{EE[a=6;b=2;c=3;d=5]}");
}

TEST(MarkupNodeTest, ValueAsIntReadsLikeAtoi)
{
    const struct {
        const char* value;
        int number;
    } cases[] = {
        {"12abc", 12},
        {" -7", -7},
        {"+5", 5},
        {"abc", 0},
        {"", 0},
        {"0000000000000000000000000000012", 12},  // 31 bytes
        {"00000000000000000000000000000012", 0},  // 32 bytes
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    // 31 bytes of digits still parse, while the same number padded to 32 bytes gives 0.
    // Out-of-range numbers clamp to INT_MAX or INT_MIN.
    for (const auto& c : cases)
        EXPECT_EQ(MarkupAttribute("n", c.value).ValueAsInt(), c.number) << c.value;
}

TEST(MarkupNodeTest, CursorsWalkAndRemove)
{
    MarkupNode root;
    ASSERT_TRUE(root.Parse("<R b=\"2\" a=\"1\"><AA /><BB /><CC /></R>", "R"));
    // The attribute cursor walks in name order, not source order, and returns null past the end.
    EXPECT_EQ(root.FirstAttribute()->Name(), "a");
    EXPECT_EQ(root.NextAttribute()->Name(), "b");
    EXPECT_EQ(root.NextAttribute(), nullptr);

    EXPECT_EQ(root.FirstChild()->TagName(), "AA");
    EXPECT_EQ(root.NextChild()->TagName(), "BB");
    // This removes BB, where the cursor stands, and the next NextChild still moves on to CC
    // without skipping it.
    root.removeChildAtCursor();
    EXPECT_EQ(root.NextChild()->TagName(), "CC");
    EXPECT_EQ(root.NextChild(), nullptr);
    EXPECT_EQ(picture(root), "R[a=1;b=2]{AA,CC}");

    root.FirstAttribute();
    // FirstAttribute left the cursor on a, so a is removed.
    root.removeAttributeAtCursor();
    EXPECT_EQ(root.FirstAttribute()->Name(), "b");
    // setAttribute inserts in name order, so ab goes before b.
    root.setAttribute("ab", "x");
    EXPECT_EQ(picture(root), "R[ab=x;b=2]{AA,CC}");
}

TEST(MarkupNodeTest, AHundredThousandUnclosedStartTagsAreReadWithoutDeepRecursion)
{
    constexpr int kDepth = 100000;
    std::string input = "<PersonalInfo>";
    // No Plan tag is ever closed, so each one becomes the only child of the one before, forming a
    // chain kDepth nodes deep.
    for (int i = 0; i < kDepth; ++i)
        input += "<Plan>\r\n";
    MarkupNode root;
    ASSERT_TRUE(root.Parse(input, "PersonalInfo"));
    int levels = 0;
    for (const MarkupNode* node = &root; !node->children().empty(); node = &node->children().front())
        ++levels;
    EXPECT_EQ(levels, kDepth);
    // The input ends inside the chain, so the root is marked as having met the end.
    EXPECT_TRUE(root.atEnd());

    // Parsing again into the same node deletes the deep tree first.
    ASSERT_TRUE(root.Parse("<PersonalInfo></PersonalInfo>", "PersonalInfo"));
    // The old chain is gone and only the fresh root remains.
    EXPECT_EQ(picture(root), "PersonalInfo");
}

TEST(MarkupNodeTest, ParseFileReportsAnUnreadableFile)
{
    MarkupNode root;
    // A path that cannot be opened makes ParseFile return false.
    EXPECT_FALSE(root.ParseFile("/nonexistent/ClockAlarm.xml", "ClockAlarm"));
}

}  // namespace

}  // namespace vez
