#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace vez {

// The pages of the gallery. Each page file registers itself with a static GalleryPageRegistration, so a
// new page is one new file; pages appear in the order of their `order` numbers.
struct GalleryPage {
    int order = 0;
    std::string title;  // plain ASCII: narrow literals in this tree are GBK
    std::function<QWidget*()> make;
};

const std::vector<GalleryPage>& galleryPages();

struct GalleryPageRegistration {
    GalleryPageRegistration(int order, std::string title, std::function<QWidget*()> make);
};

}  // namespace vez
