#include "desktop/barlayout.h"

namespace vez {

namespace {

constexpr int kFreeBelowLimit = 50;
constexpr int kBarFrame = 5;

}  // namespace

int barHeight(int buttonCount)
{
    return buttonCount * 32 + 14;
}

BarPlacement barPlacement(const QRect& panel, const QRect& screen, int buttonCount)
{
    const int height = barHeight(buttonCount);
    const int screenBottom = screen.top() + screen.height();
    const int panelBottom = panel.top() + panel.height();
    if (screenBottom - panelBottom - height <= kFreeBelowLimit)
        return {QRect(panel.left(), panel.top() - height, panel.width(), height), BarSide::Above};
    return {QRect(panel.left(), panelBottom, panel.width(), height), BarSide::Below};
}

BarSlideFrame barSlideFrame(const BarPlacement& bar, int tenths)
{
    const QRect& r = bar.rect;
    const int shownHeight = r.height() * tenths / kBarSlideSteps;
    if (bar.side == BarSide::Above) {
        // Against the panel's top edge: the bar's bottom shows first, with the image's top drawn into it.
        return {QRect(r.left(), r.top() + r.height() - shownHeight, r.width(), shownHeight),
                QRect(0, 0, r.width(), shownHeight)};
    }
    return {QRect(r.left(), r.top(), r.width(), shownHeight),
            QRect(0, r.height() - shownHeight, r.width(), shownHeight)};
}

std::array<int, kBarSlideSteps> barSlideSteps(bool opening)
{
    std::array<int, kBarSlideSteps> steps{};
    for (int i = 0; i < kBarSlideSteps; ++i)
        steps[i] = opening ? i + 1 : kBarSlideSteps - 1 - i;
    return steps;
}

QRect barButtonRect(const QSize& barSize, int index)
{
    return QRect(kBarFrame, kBarFrame + 2 + index * 30, barSize.width() - 2 * kBarFrame, 30);
}

}  // namespace vez
