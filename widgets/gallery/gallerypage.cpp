#include "widgets/gallery/gallerypage.h"

#include <algorithm>

namespace vez {

namespace {

std::vector<GalleryPage>& pages()
{
    static std::vector<GalleryPage> all;
    return all;
}

}  // namespace

const std::vector<GalleryPage>& galleryPages()
{
    std::stable_sort(pages().begin(), pages().end(),
                     [](const GalleryPage& a, const GalleryPage& b) { return a.order < b.order; });
    return pages();
}

GalleryPageRegistration::GalleryPageRegistration(int order, std::string title, std::function<QWidget*()> make)
{
    pages().push_back(GalleryPage{order, std::move(title), std::move(make)});
}

}  // namespace vez
