#include "datalib/formconfig.h"

namespace vez {

bool FormConfig::Load(std::string_view text)
{
    const bool pages = LoadInputPapers(text);
    const bool lists = LoadComboLists(text);
    return pages && lists;
}

bool FormConfig::LoadInputPapers(std::string_view text)
{
    MarkupNode root;
    hasInputPapers = root.Parse(text, "InputPapers");
    inputPapers = hasInputPapers ? std::move(root) : MarkupNode();
    return hasInputPapers;
}

bool FormConfig::LoadComboLists(std::string_view text)
{
    comboLists.clear();
    MarkupNode root;
    if (!root.Parse(text, "ComboVals") || root.TagName() != "ComboVals")
        return false;
    for (const MarkupNode& child : root.Children()) {
        if (child.TagName() != "ComboVal")
            continue;
        ComboValueList list;
        for (const MarkupAttribute& attribute : child.Attributes()) {
            if (attribute.Name() != "ID")
                return false;
            list.id = attribute.Value();
        }
        for (const MarkupNode& item : child.Children()) {
            // An Item without any attribute carries no value.
            if (item.TagName() == "Item" && !item.Attributes().empty())
                list.values.emplace_back(item.Attributes().front().Value());
        }
        comboLists.push_back(std::move(list));
    }
    return true;
}

const MarkupNode* FormConfig::FindInputPaper(std::string_view id) const
{
    if (!hasInputPapers)
        return nullptr;
    for (const MarkupNode& paper : inputPapers.Children()) {
        if (paper.TagName() != "InputPaper")
            continue;
        std::string_view paperId;
        for (const MarkupAttribute& attribute : paper.Attributes()) {
            if (attribute.Name() != "ID")
                return nullptr;
            paperId = attribute.Value();
        }
        if (paperId == id)
            return &paper;
    }
    return nullptr;
}

const ComboValueList* FormConfig::FindComboList(std::string_view id) const
{
    for (const ComboValueList& list : comboLists) {
        if (list.id == id)
            return &list;
    }
    return nullptr;
}

std::string FormConfig::ComboValuesText(std::string_view id) const
{
    std::string text;
    if (const ComboValueList* list = FindComboList(id)) {
        for (const std::string& value : list->values) {
            text += value;
            text += '\n';
        }
    }
    return text;
}

}  // namespace vez
