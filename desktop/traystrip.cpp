#include "desktop/traystrip.h"

#include <algorithm>
#include <cstdio>

namespace vez {

std::array<StripCopy, 2> trayStripCopies(int stripWidth, unsigned counter)
{
    const int w = stripWidth;
    const int offset = w * static_cast<int>(counter % kTrayStripSteps) / kTrayStripSteps;
    if (offset + 16 <= w)
        return {StripCopy{offset, 1, kTrayIconInterior}, StripCopy{}};
    // The window runs past the strip's end: the strip's rest up to 2 columns before its end, a 2-pixel blank,
    // then the strip's start filling the interior to its right edge. At the ends of this range one of the two
    // would be a column wide less than nothing; it is empty instead.
    const int rest = w - offset;
    const StripCopy tail{offset, 1, std::max(0, rest - 2)};
    const StripCopy head{0, rest + 1, std::max(0, kTrayIconInterior - rest)};
    return {tail, head};
}

std::string trayDateText(int month, int day, int dayOfWeek)
{
    static const char* const kWeekdays[] = {"日", "一", "二", "三", "四", "五", "六"};
    char text[48];
    std::snprintf(text, sizeof text, "%d月 %d日 周%s", month, day, kWeekdays[((dayOfWeek % 7) + 7) % 7]);
    return text;
}

}  // namespace vez
