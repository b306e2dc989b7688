#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace vez {

// The Qt edge of the GBK text inside vez: every text drawn, put in a title or an edit box goes through
// toQt; everything the user types comes back through fromQt.

QString toQt(std::string_view gbk);
std::string fromQt(const QString& text);

}  // namespace vez
