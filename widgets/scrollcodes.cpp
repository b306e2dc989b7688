#include "widgets/scrollcodes.h"

#include <QScrollBar>

#include <algorithm>

namespace vez {

void setScrollRange(QScrollBar* bar, int maximum, int page)
{
    page = std::max(page, 0);
    bar->setRange(0, std::max(0, maximum - std::max(page, 1) + 1));
    bar->setPageStep(page);
    bar->setSingleStep(1);
}

void routeScrollCodes(QScrollBar* bar, std::function<void(ScrollCode, int)> handler)
{
    // The value changes only when the window says so; a dragged thumb reports once, when released.
    bar->setTracking(false);
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar, handler](int action) {
        ScrollCode code;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            code = ScrollCode::LineUp;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            code = ScrollCode::LineDown;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = ScrollCode::PageUp;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = ScrollCode::PageDown;
            break;
        case QAbstractSlider::SliderMove:
            code = bar->isSliderDown() ? ScrollCode::ThumbTrack : ScrollCode::ThumbPosition;
            break;
        default:
            bar->setSliderPosition(bar->value());
            return;
        }
        // Qt has already moved the slider by the action; take that back so only the handler decides.
        const int target = bar->sliderPosition();
        if (code != ScrollCode::ThumbTrack)
            bar->setSliderPosition(bar->value());
        const bool thumb = code == ScrollCode::ThumbTrack || code == ScrollCode::ThumbPosition;
        handler(code, thumb ? target : bar->value());
    });
}

}  // namespace vez
