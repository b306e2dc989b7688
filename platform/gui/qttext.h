#pragma once

#include <QString>

#include <string>
#include <string_view>

// The Qt edge of the GBK text inside vez: every text drawn, put in a title or an edit box goes through
// toQt; everything the user types comes back through fromQt.
namespace vez {

QString toQt(std::string_view gbk);
std::string fromQt(const QString& text);

}  // namespace vez
