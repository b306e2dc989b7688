/*
 * Checks that the help window opens the built help document at a requested section and reports a
 * missing document instead of failing silently. Each case shows the window through
 * showHelpDocumentAt, waits until it is on screen, and then reads its title, its delete-on-close
 * attribute, the heading at its top and its scroll position.
 */
#include "widgets/helpwindow.h"

#include "platform/gui/qttext.h"
#include "testsupport/testapplication.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vez {

namespace {

// VEZ_BIN_DIR is pasted by the preprocessor into one string literal, so the path is fixed when the
// test is built.
const std::string kBuiltHelp = VEZ_BIN_DIR "/varnolet.html";

// The heading the help window shows at its top.
QString topLine(QTextBrowser& help)
{
    // The point (8, 8) lies just inside the top-left of the browser, so the block under it is the
    // first line shown. Trimming drops the spacing around the heading text.
    return help.cursorForPosition(QPoint(8, 8)).block().text().trimmed();
}

}  // namespace

TEST(HelpWindow, OpensAtTheSectionTheCommandAsksFor)
{
    testApplication();
    const struct {
        const char* name;
        const char* anchor;
        const char* heading;  // GBK, as the tree's literals are
    } cases[] = {
        {"the top", "", "vez 效率手册 使用帮助"},
        {"the desktop calendar's section", kDesktopHelpAnchor, "5. 桌面日历 Sundrift"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QTextBrowser> help(showHelpDocumentAt(kBuiltHelp, c.anchor));
        // The test waits until the window is exposed so that layout and the jump to the anchor are
        // done before the top line and the scroll bar are read.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(help.get()));
        EXPECT_EQ(help->windowTitle(), toQt(kHelpWindowTitle));
        EXPECT_TRUE(help->testAttribute(Qt::WA_DeleteOnClose));
        EXPECT_EQ(topLine(*help), toQt(c.heading));
        // The view scrolls only for a non-empty anchor. The top case passes "", so its scroll bar
        // stays at 0.
        EXPECT_EQ(help->verticalScrollBar()->value() > 0, *c.anchor != '\0');
    }
}

TEST(HelpWindow, SaysWhenTheDocumentIsMissing)
{
    testApplication();
    const std::string path = VEZ_BIN_DIR "/no-such-help.html";
    // There is no wait for exposure here, because only the document text is checked.
    std::unique_ptr<QTextBrowser> help(showHelpDocumentAt(path, kDesktopHelpAnchor));
    // The message is a fixed prefix followed by the full path, so both ends are checked
    // separately.
    EXPECT_TRUE(help->toPlainText().startsWith(toQt("找不到帮助文件 ")));
    EXPECT_TRUE(help->toPlainText().endsWith(QString::fromStdString(path)));
}

}  // namespace vez
