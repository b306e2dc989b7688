// A skin library as an older or damaged build might be: it exports PutPan and nothing else. Its panel is a
// plain magenta fill, so a test can see the binding did call into it.

#include "skin/gilvane/gilvaneapi.h"

#include <QPainter>

extern "C" GILVANE_EXPORT int PutPan(QPainter* dc, std::int32_t left, std::int32_t top, std::int32_t right,
                                     std::int32_t bottom)
{
    dc->fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), Qt::magenta);
    return 1;
}
