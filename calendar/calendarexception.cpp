#include "calendar/calendarexception.h"

namespace vez {

// The range message names the first day the engine really handles, 1 January 1901, where the lunar table
// begins.
const char* const CCalendarException::kRangeText = "日期超出可处理的范围（公历：1901年1月1日--2050年12月31日）";
const char* const CCalendarException::kNotExistText = "不存在的日期";

}  // namespace vez
