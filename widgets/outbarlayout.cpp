#include "widgets/outbarlayout.h"

#include "widgets/winrect.h"

#include <algorithm>

namespace vez {

QRect outBarHeaderRect(const QRect& client, int count, int open, int index)
{
    const int top = client.top();
    const int bottom = client.top() + client.height();
    if (index <= open)
        return rectFromEdges(client.left(), top + index * kOutBarFolderHeight - 1, client.left() + client.width(),
                             top + (index + 1) * kOutBarFolderHeight - 1);
    return rectFromEdges(client.left(), bottom - kOutBarFolderHeight * (count - index), client.left() + client.width(),
                         bottom - kOutBarFolderHeight * (count - index - 1));
}

QRect outBarInsideRect(const QRect& client, int count, int open)
{
    const int top = client.top() + (open + 1) * kOutBarFolderHeight - 1;
    const int bottom = client.top() + client.height() - kOutBarFolderHeight * (count - open - 1);
    return rectFromEdges(client.left(), top, client.left() + client.width(), bottom);
}

int outBarHitTest(const QRect& client, int count, int open, const QPoint& point)
{
    for (int i = 0; i < count; ++i)
        if (outBarHeaderRect(client, count, open, i).contains(point))
            return i;
    return -1;
}

OutBarSlide outBarSlide(const QRect& client, int count, int from, int to)
{
    OutBarSlide slide;
    const int upper = std::min(from, to);
    const int lower = std::max(from, to);
    slide.firstMoving = upper + 1;
    slide.lastMoving = lower;
    slide.direction = to > from ? -1 : 1;
    // The area runs from under the top headers that stay (0..upper) to over the bottom headers that stay
    // (lower + 1 onwards); both stacks are where they are with `upper` open and with `lower` open.
    const QRect upperOpen = outBarInsideRect(client, count, upper);
    const QRect lowerOpen = outBarInsideRect(client, count, lower);
    slide.area = rectFromEdges(client.left(), upperOpen.top(), client.left() + client.width(),
                               lowerOpen.top() + lowerOpen.height());
    slide.distance = std::max(upperOpen.height(), 0);
    return slide;
}

std::vector<int> outBarSlideSteps(int distance)
{
    std::vector<int> steps;
    for (int remaining = distance - kOutBarFolderHeight; remaining > 0; remaining -= kOutBarFolderHeight)
        steps.push_back(remaining);
    return steps;
}

}  // namespace vez
