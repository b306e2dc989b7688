#include "datalib/plannode.h"

#include "datalib/markupnode.h"

std::string_view PlanNode::TagNameOf(int kind)
{
    switch (kind) {
    case LongTermGoalKind:
        return "LongTermGoal";
    case YearKind:
        return "YearPlan";
    case MonthKind:
        return "MonthPlan";
    case WeekKind:
        return "WeekPlan";
    case DayKind:
        return "DayPlan";
    default:
        return {};
    }
}

void PlanNode::AppendText(std::string& out) const
{
    // The blanks after some end tags are part of the file format.
    switch (kind) {
    case LongTermGoalKind:
        out += "<LongTermGoal>\r\n ";
        break;
    case YearKind:
        out += "<YearPlan year = \"";
        break;
    case MonthKind:
        out += "<MonthPlan month = \"";
        break;
    case WeekKind:
        out += "<WeekPlan monthday = \"";
        break;
    default:
        out += "<DayPlan day = \"";
        break;
    }
    if (kind != LongTermGoalKind) {
        date.AppendText(out);
        out += "\" >\r\n";
    }
    for (const auto& todo : todos)
        todo->AppendText(out);
    for (const auto& child : children)
        child->AppendText(out);
    switch (kind) {
    case LongTermGoalKind:
        out += "</LongTermGoal>\r\n ";
        break;
    case YearKind:
        out += "</YearPlan>\r\n ";
        break;
    case MonthKind:
        out += "</MonthPlan>\r\n ";
        break;
    case WeekKind:
        out += "</WeekPlan>\r\n";
        break;
    default:
        log.AppendText(out);
        out += "\r\n</DayPlan>\r\n";
        break;
    }
}

bool PlanNode::ReadNode(const MarkupNode& node, std::string_view tagName)
{
    if (node.TagName() != tagName)
        return false;
    for (int candidate = LongTermGoalKind; candidate <= DayKind; ++candidate) {
        if (TagNameOf(candidate) == tagName)
            kind = candidate;
    }
    for (const MarkupAttribute& attribute : node.Attributes()) {
        if (attribute.Name() == "year" || attribute.Name() == "month" || attribute.Name() == "day"
            || attribute.Name() == "monthday")
            date.FromText(attribute.Value());
    }
    // Room for every child at once, rather than growing the lists item by item.
    todos.reserve(todos.size() + node.Children().size());
    if (kind == YearKind || kind == MonthKind)
        children.reserve(children.size() + node.Children().size());
    for (const MarkupNode& child : node.Children()) {
        if (child.TagName() == "ToDo") {
            todos.AppendNew()->ReadNode(child, "ToDo");
        } else if (child.TagName() == "Log") {
            log.ReadNode(child, "Log");
        } else if (kind == YearKind && child.TagName() == "MonthPlan") {
            children.AppendNew()->ReadNode(child, "MonthPlan");
        } else if (kind == MonthKind && child.TagName() == "DayPlan") {
            children.AppendNew()->ReadNode(child, "DayPlan");
        } else if (kind != YearKind && kind != MonthKind) {
            // Under the long-term goal, a week or a day plan an unknown element ends the reading of the
            // children (the items and the journal after it are not read); year and month plans skip it.
            break;
        }
    }
    return true;
}

ToDoItem* PlanNode::FindToDo(std::string_view title) const
{
    for (const auto& todo : todos) {
        if (todo->title == title)
            return todo.get();
    }
    return nullptr;
}
