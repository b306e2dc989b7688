#include "organizer/addressbook/bookpanellayout.h"

#include <algorithm>

namespace vez {

namespace {

constexpr int kInset = 6;
constexpr int kGap = 6;  // between the detail page and the folder bar
constexpr int kButtonTop = 1;
constexpr int kButtonBottom = 46;

}  // namespace

BookPanelLayout bookPanelLayout(const QRect& client, int buttonCount)
{
    const QRect inner = client.adjusted(kInset, kInset, -kInset, -kInset);
    // Right and bottom as exclusive edges, as the rectangles of the window system count them.
    const int left = inner.left();
    const int top = inner.top();
    const int right = inner.left() + inner.width();
    const int bottom = inner.top() + inner.height();

    BookPanelLayout layout;
    layout.band = QRect(QPoint(left, top), QPoint(right - 1, top + kBookBandHeight - 1));
    for (int i = 0; i < buttonCount; ++i) {
        const int buttonRight = right - kBookButtonWidth * i;
        layout.buttons.push_back(QRect(QPoint(buttonRight - kBookButtonWidth, top + kButtonTop),
                                       QPoint(buttonRight - 1, top + kButtonBottom - 1)));
    }
    const int buttonsLeft = right - kBookButtonWidth * buttonCount;
    layout.title = QRect(QPoint(left, top), QPoint(std::max(left, buttonsLeft - kGap) - 1, top + kBookBandHeight - 1));
    layout.folderBar = QRect(QPoint(right - kBookFolderBarWidth, top + kBookBandHeight), QPoint(right - 1, bottom - 1));
    layout.detail = QRect(QPoint(left, top + kBookBandHeight),
                          QPoint(std::max(left, right - kBookFolderBarWidth - kGap) - 1, bottom - 1));
    return layout;
}

}  // namespace vez
