#pragma once

#include <QRect>

#include <vector>

namespace vez {

// Where the parts of the address book and dates panel go in its client rectangle. The client rectangle is
// first shrunk by 6 pixels on every side; the header band is the top 52 pixels of what remains.
struct BookPanelLayout {
    QRect band;                  // the header band: the title at its left, the command buttons at its right
    QRect title;                 // where the title is drawn, left of the buttons
    QRect folderBar;             // the folder bar with the two trees: the right 210 pixels below the band
    QRect detail;                // the read-only detail page: left of the folder bar, 6 pixels apart, below the band
    std::vector<QRect> buttons;  // in creation order, from the right edge leftwards, 40 pixels each
};

inline constexpr int kBookBandHeight = 52;
inline constexpr int kBookFolderBarWidth = 210;
inline constexpr int kBookButtonWidth = 40;

BookPanelLayout bookPanelLayout(const QRect& client, int buttonCount);

}  // namespace vez
