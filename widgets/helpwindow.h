#pragma once

#include <QIcon>

#include <string>
#include <string_view>

class QTextBrowser;
class QWidget;

namespace vez {

// Help and support, as both programs offer them ("帮助", "在线支持", the organizer's F1).

// The maker's support page, opened by "在线支持".
inline constexpr char kSupportPageUrl[] = "https://vez-organizer.sourceforge.io/index.htm";
// The help document beside the programs (UTF-8 HTML), shown by "帮助".
inline constexpr char kHelpFileName[] = "varnolet.html";
// The title of the help window.
inline constexpr char kHelpWindowTitle[] = "vez  效率手册 帮助";
// What "在线支持" says when no browser opens the page; the page's address follows.
inline constexpr char kNoBrowserText[] = "无法打开网页浏览器。在线支持网页的地址是：\n";
// The help document's section on the desktop calendar, which its "帮助" opens.
inline constexpr char kDesktopHelpAnchor[] = "desktop";

// Opens the help document of the program directory in a help window of its own, scrolled to the section named
// `anchor` (the top for an empty one), with `icon` as the window's icon. The window deletes itself when it is
// closed; it is returned for the caller to raise or look at. A missing document is said in the window.
QTextBrowser* showHelpDocument(std::string_view anchor = {}, const QIcon& icon = QIcon());
// The same for the document at `documentPath` (the system's own byte form).
QTextBrowser* showHelpDocumentAt(const std::string& documentPath, std::string_view anchor = {},
                                 const QIcon& icon = QIcon());

// Opens the support page in the desktop's browser; without a browser the page's address is shown in a message
// box over `parent`, so that the user can open it elsewhere.
void openSupportPage(QWidget* parent = nullptr);

}  // namespace vez
