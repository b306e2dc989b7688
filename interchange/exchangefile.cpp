#include "interchange/exchangefile.h"

namespace vez {

ExchangeFormat formatOfName(std::string_view path)
{
    auto endsWith = [&](std::string_view suffix) {
        if (path.size() < suffix.size())
            return false;
        for (std::size_t i = 0; i < suffix.size(); ++i) {
            char c = path[path.size() - suffix.size() + i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c != suffix[i])
                return false;
        }
        return true;
    };
    if (endsWith(".ics"))
        return ExchangeFormat::ICalendar;
    if (endsWith(".vcf"))
        return ExchangeFormat::VCard;
    return ExchangeFormat::Document;
}

}  // namespace vez
