#pragma once

#include <string_view>

namespace vez {

// The three formats of "导出数据" and "导入数据": the organizer's own document (markup, GBK), iCalendar and vCard.
enum class ExchangeFormat { Document, ICalendar, VCard };

// The format a file name asks for by its suffix (.ics, .vcf, any case); any other name is a document.
ExchangeFormat formatOfName(std::string_view path);

}  // namespace vez
