#include "organizer/find/finddialoglayout.h"

#include "widgets/winrect.h"

#include <algorithm>

namespace vez {

namespace {

constexpr int kMargin = 5;
constexpr int kLabelGap = 5;      // from the page's right edge to the label
constexpr int kLabelDrop = 10;    // from the page's top to the label
constexpr int kFieldIndent = 10;  // the field stands this far right of the label
constexpr int kFieldDrop = 10;    // and this far below it
constexpr int kButtonDrop = 20;   // from the field to "开始查找"
constexpr int kButtonNarrower = 10;
constexpr int kCancelStep = 30;  // from the top of "开始查找" to the top of "取消"

}  // namespace

FindDialogLayout findDialogLayout(const QRect& client, int textHeight)
{
    // Written with exclusive right and bottom edges, as the window system counts them.
    const int left = client.left();
    const int top = client.top();
    const int right = client.left() + client.width();
    const int bottom = client.top() + client.height();
    // A window narrower or shorter than the page leaves the parts empty rather than inside out.
    const int pageRight = std::max(left + kMargin, right - kFindSideColumnWidth);
    const int pageBottom = top + kFindPageBottom;

    FindDialogLayout layout;
    layout.page = rectFromEdges(left + kMargin, top + kMargin, pageRight, pageBottom);
    const int labelLeft = pageRight + kLabelGap;
    const int labelTop = top + kMargin + kLabelDrop;
    const int sideRight = std::max(labelLeft, right - kMargin);
    layout.typeLabel = rectFromEdges(labelLeft, labelTop, sideRight, labelTop + textHeight);
    const int fieldLeft = std::min(labelLeft + kFieldIndent, sideRight);
    const int fieldTop = layout.typeLabel.bottom() + 1 + kFieldDrop;
    layout.typeField = rectFromEdges(fieldLeft, fieldTop, sideRight, fieldTop + textHeight + 2);
    const int buttonTop = fieldTop + textHeight + 2 + kButtonDrop;
    const int buttonRight = std::max(fieldLeft, sideRight - kButtonNarrower);
    layout.searchButton = rectFromEdges(fieldLeft, buttonTop, buttonRight, buttonTop + kFindButtonHeight);
    const int cancelTop = buttonTop + kCancelStep;
    layout.cancelButton = rectFromEdges(fieldLeft, cancelTop, buttonRight, cancelTop + kFindButtonHeight);
    const int resultsTop = pageBottom + kMargin;
    layout.results = rectFromEdges(left + kMargin, resultsTop, std::max(left + kMargin, right - kMargin),
                                   std::max(resultsTop, bottom - kMargin));
    return layout;
}

}  // namespace vez
