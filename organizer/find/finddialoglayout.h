#pragma once

#include <QRect>

namespace vez {

// Where the parts of the find dialog go in its client rectangle. The criteria page takes the top left, up to
// 120 pixels from the right edge and down to y 255; the type label, the type field and the two buttons stand
// in the column to its right; the result list fills the width below the page.
struct FindDialogLayout {
    QRect page;          // the criteria page, framed
    QRect typeLabel;     // "查找类型：", one line
    QRect typeField;     // the search type field, one text line plus 2 pixels high
    QRect searchButton;  // "开始查找"
    QRect cancelButton;  // "取消"
    QRect results;       // the result list
};

inline constexpr int kFindPageBottom = 255;
inline constexpr int kFindSideColumnWidth = 120;
inline constexpr int kFindButtonHeight = 25;

// `textHeight` is the height of one line of the dialog's font.
FindDialogLayout findDialogLayout(const QRect& client, int textHeight);

}  // namespace vez
