/*
 * Shows the help document in a window of its own and opens the support page in the desktop
 * browser. When no browser opens the page, it falls back to a message box that gives the page's
 * address.
 */
#include "widgets/helpwindow.h"

#include "platform/core/programdirectory.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/qttext.h"

#include <QDesktopServices>
#include <QFile>
#include <QTextBrowser>
#include <QUrl>

#include <string>

namespace vez {

QTextBrowser* showHelpDocument(std::string_view anchor, const QIcon& icon)
{
    return showHelpDocumentAt(pathInDirectory(programDirectory(), kHelpFileName), anchor, icon);
}

QTextBrowser* showHelpDocumentAt(const std::string& path, std::string_view anchor, const QIcon& icon)
{
    // Created without a parent so it is a top-level window; with WA_DeleteOnClose, the returned
    // pointer is valid only until the user closes it.
    auto* help = new QTextBrowser;
    help->setAttribute(Qt::WA_DeleteOnClose);
    help->setWindowTitle(toQt(kHelpWindowTitle));
    help->setWindowIcon(icon);
    help->setOpenExternalLinks(true);
    // decodeName turns the path from the system's byte form into a QString.
    QFile file(QFile::decodeName(path.c_str()));
    if (file.open(QIODevice::ReadOnly))
        help->setHtml(QString::fromUtf8(file.readAll()));
    else
        help->setPlainText(toQt("找不到帮助文件 ") + QFile::decodeName(path.c_str()));
    help->resize(640, 560);
    help->show();
    // The anchor's place is known once the document is laid out at the window's width.
    if (!anchor.empty())
        help->scrollToAnchor(QString::fromLatin1(anchor.data(), static_cast<qsizetype>(anchor.size())));
    return help;
}

void openSupportPage(QWidget* parent)
{
    // openUrl returns false when no handler takes the URL, and only then does the message appear.
    if (!QDesktopServices::openUrl(QUrl(QString::fromLatin1(kSupportPageUrl))))
        showMessage(std::string(kNoBrowserText) + kSupportPageUrl, MessageButtons::Ok, MessageIcon::Information,
                    parent);
}

}  // namespace vez
