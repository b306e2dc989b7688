#include "desktop/marquee.h"

namespace vez {

MarqueeStep marqueeStep(int textWidth, int paneWidth, int offset)
{
    if (textWidth <= paneWidth)
        return {false, (paneWidth - textWidth) / 2, offset};
    if (offset > 2 * textWidth - 1 || offset < 0)
        offset = 0;
    return {true, paneWidth - offset, offset + kMarqueeStepPixels};
}

}  // namespace vez
