#include "datalib/importantdayitem.h"

#include "datalib/markupnode.h"
#include "datalib/markuptext.h"
#include "datalib/weekday.h"

namespace vez {

void ImportantDayItem::appendText(std::string& out) const
{
    out += "<ImportantDay time = \"";
    time.appendText(out);
    out += "\" description = \"";
    vez::appendAttributeValue(out, description);
    out += "\" frequence=\"";
    vez::appendInt(out, static_cast<int>(frequence));
    out += "\" type=\"";
    vez::appendInt(out, type);
    out += "\"  alert=\"";
    vez::appendInt(out, alert);
    out += "\" alerttime=\"";
    alertTime.appendText(out);
    out += "\" />";
}

bool ImportantDayItem::ReadNode(const MarkupNode& node, std::string_view tagName)
{
    if (node.TagName() != tagName)
        return false;
    for (const MarkupAttribute& attribute : node.attributes()) {
        if (attribute.Name() == "time")
            time.fromDateText(attribute.Value());
        else if (attribute.Name() == "alerttime")
            alertTime.fromDateText(attribute.Value());
        else if (attribute.Name() == "description")
            description = attribute.Value();
        else if (attribute.Name() == "frequence")
            frequence = static_cast<Frequency>(attribute.ValueAsInt());
        else if (attribute.Name() == "type")
            type = attribute.ValueAsInt();
        else if (attribute.Name() == "alert")
            alert = attribute.ValueAsInt();
    }
    return true;
}

bool ImportantDayItem::OccursOn(int year, int month, int day) const
{
    if (time.isEmpty())
        return false;
    switch (frequence) {
    case Frequency::Once:
        return year == time.year && month == time.month && day == time.day;
    case Frequency::EveryYear:
        return month == time.month && day == time.day;
    case Frequency::EveryMonth:
        return day == time.day;
    case Frequency::EveryWeek: {
        const auto weekday = vez::weekdayOfDate(year, month, day);
        return weekday && weekday == vez::weekdayOfDate(time.year, time.month, time.day);
    }
    default:
        return false;
    }
}

}  // namespace vez
