#include "datalib/formconfig.h"

namespace vez {

bool FormConfig::Load(std::string_view text)
{
    const bool pages = loadInputPapers(text);
    const bool lists = loadComboLists(text);
    return pages && lists;
}

bool FormConfig::loadInputPapers(std::string_view text)
{
    MarkupNode root;
    hasInputPapers_ = root.Parse(text, "InputPapers");
    inputPapers_ = hasInputPapers_ ? std::move(root) : MarkupNode();
    return hasInputPapers_;
}

bool FormConfig::loadComboLists(std::string_view text)
{
    comboLists_.clear();
    MarkupNode root;
    if (!root.Parse(text, "ComboVals") || root.TagName() != "ComboVals")
        return false;
    for (const MarkupNode& child : root.children()) {
        if (child.TagName() != "ComboVal")
            continue;
        ComboValueList list;
        for (const MarkupAttribute& attribute : child.attributes()) {
            if (attribute.Name() != "ID")
                return false;
            list.id = attribute.Value();
        }
        for (const MarkupNode& item : child.children()) {
            // An Item without any attribute carries no value.
            if (item.TagName() == "Item" && !item.attributes().empty())
                list.values.emplace_back(item.attributes().front().Value());
        }
        comboLists_.push_back(std::move(list));
    }
    return true;
}

const MarkupNode* FormConfig::FindInputPaper(std::string_view id) const
{
    if (!hasInputPapers_)
        return nullptr;
    for (const MarkupNode& paper : inputPapers_.children()) {
        if (paper.TagName() != "InputPaper")
            continue;
        std::string_view paperId;
        for (const MarkupAttribute& attribute : paper.attributes()) {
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
    for (const ComboValueList& list : comboLists_) {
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
