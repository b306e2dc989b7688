#include "datalib/plannode.h"

#include "datalib/markupnode.h"

namespace vez {

std::string_view PlanNode::tagNameOf(Kind kind)
{
    switch (kind) {
    case Kind::LongTermGoal:
        return "LongTermGoal";
    case Kind::Year:
        return "YearPlan";
    case Kind::Month:
        return "MonthPlan";
    case Kind::Week:
        return "WeekPlan";
    case Kind::Day:
        return "DayPlan";
    default:
        return {};
    }
}

void PlanNode::appendText(std::string& out) const
{
    // The blanks after some end tags are part of the file format.
    switch (kind) {
    case Kind::LongTermGoal:
        out += "<LongTermGoal>\r\n ";
        break;
    case Kind::Year:
        out += "<YearPlan year = \"";
        break;
    case Kind::Month:
        out += "<MonthPlan month = \"";
        break;
    case Kind::Week:
        out += "<WeekPlan monthday = \"";
        break;
    default:
        out += "<DayPlan day = \"";
        break;
    }
    if (kind != Kind::LongTermGoal) {
        date.appendText(out);
        out += "\" >\r\n";
    }
    for (const auto& todo : todos)
        todo->appendText(out);
    for (const auto& child : children)
        child->appendText(out);
    switch (kind) {
    case Kind::LongTermGoal:
        out += "</LongTermGoal>\r\n ";
        break;
    case Kind::Year:
        out += "</YearPlan>\r\n ";
        break;
    case Kind::Month:
        out += "</MonthPlan>\r\n ";
        break;
    case Kind::Week:
        out += "</WeekPlan>\r\n";
        break;
    default:
        log.appendText(out);
        out += "\r\n</DayPlan>\r\n";
        break;
    }
}

bool PlanNode::ReadNode(const MarkupNode& node, std::string_view tagName)
{
    if (node.TagName() != tagName)
        return false;
    for (const Kind candidate : {Kind::LongTermGoal, Kind::Year, Kind::Month, Kind::Week, Kind::Day}) {
        if (tagNameOf(candidate) == tagName)
            kind = candidate;
    }
    for (const MarkupAttribute& attribute : node.attributes()) {
        if (attribute.Name() == "year" || attribute.Name() == "month" || attribute.Name() == "day"
            || attribute.Name() == "monthday")
            date.FromText(attribute.Value());
    }
    // Room for every child at once, rather than growing the lists item by item.
    todos.reserve(todos.size() + node.children().size());
    if (kind == Kind::Year || kind == Kind::Month)
        children.reserve(children.size() + node.children().size());
    for (const MarkupNode& child : node.children()) {
        if (child.TagName() == "ToDo") {
            todos.appendNew()->ReadNode(child, "ToDo");
        } else if (child.TagName() == "Log") {
            log.ReadNode(child, "Log");
        } else if (kind == Kind::Year && child.TagName() == "MonthPlan") {
            children.appendNew()->ReadNode(child, "MonthPlan");
        } else if (kind == Kind::Month && child.TagName() == "DayPlan") {
            children.appendNew()->ReadNode(child, "DayPlan");
        } else if (kind != Kind::Year && kind != Kind::Month) {
            // Under the long-term goal, a week or a day plan an unknown element ends the reading of the
            // children (the items and the journal after it are not read); year and month plans skip it.
            break;
        }
    }
    return true;
}

ToDoItem* PlanNode::findToDo(std::string_view title) const
{
    for (const auto& todo : todos) {
        if (todo->title == title)
            return todo.get();
    }
    return nullptr;
}

}  // namespace vez
