#include "skin/skinpainter.h"

#include "skin/gilvane/gilvaneapi.h"

#include <dlfcn.h>

#include <type_traits>

namespace vez {

namespace {

template <typename Entry>
void lookUp(void* library, const char* name, Entry& entry)
{
    entry = reinterpret_cast<Entry>(dlsym(library, name));
}

}  // namespace

SkinPainter::SkinPainter(const std::string& programDir)
{
    // The binding's pointer types and the library's own declarations must agree, or a call through a
    // looked-up entry would pass its arguments wrongly.
    static_assert(std::is_same_v<decltype(putPan_), decltype(&PutPan)>);
    static_assert(std::is_same_v<decltype(putBar_), decltype(&PutBar)>);
    static_assert(std::is_same_v<decltype(getBarWidth_), decltype(&GetBarWidth)>);

    const std::string path = programDir + "/" + kLibraryName;
    library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library_) {
        dlerror();  // the missing skin is not reported; clear the pending error text
        return;
    }
    lookUp(library_, "PutPan", putPan_);
    lookUp(library_, "PutBar", putBar_);
    lookUp(library_, "GetBarWidth", getBarWidth_);
    dlerror();  // an entry that is missing stays absent, silently
}

SkinPainter::~SkinPainter()
{
    if (library_)
        dlclose(library_);
}

int SkinPainter::paintPan(QPainter* dc, int left, int top, int right, int bottom) const
{
    return putPan_ ? putPan_(dc, left, top, right, bottom) : 0;
}

int SkinPainter::paintBar(QPainter* dc, int kind, int x, int y, int length) const
{
    return putBar_ ? putBar_(dc, kind, x, y, length) : 0;
}

int SkinPainter::barWidth(int kind) const
{
    return getBarWidth_ ? getBarWidth_(kind) : kFallbackBarWidth;
}

}  // namespace vez
