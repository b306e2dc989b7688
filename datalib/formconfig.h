#pragma once

#include "datalib/combovaluelist.h"
#include "datalib/markupnode.h"

#include <string>
#include <string_view>
#include <vector>

namespace vez {

// The form configuration: the document that describes the organizer's input pages (`InputPapers`, one
// `InputPaper` element per page, one `Item` per line) and its choice lists (`ComboVals`, one `ComboVal` per
// list, one `Item` per value). It ships in the resource bundle as the GBK text "xmlConfig"; the windows ask
// for a page by its name and for a list by its id.
//
//   <InputPapers>
//     <InputPaper ID="ToDoEdit">
//       <Item TagName="主题：" TagInputCount="1"/>
//     </InputPaper>
//   </InputPapers>
//   <ComboVals>
//     <ComboVal ID="联系人类别"><Item Val="家人"/></ComboVal>
//   </ComboVals>
class FormConfig {
public:
    // Reads the pages and then the choice lists out of the same text; true only when both were found.
    // A second load replaces what the first one read.
    bool Load(std::string_view text);
    // The pages: the tree under the first `InputPapers` start tag of the text, kept as it was read.
    bool loadInputPapers(std::string_view text);
    // The choice lists under the first `ComboVals` start tag. A `ComboVal` attribute other than ID is a fault
    // of the configuration: loading stops there with false, keeping the lists read before it. Each `Item`
    // gives its first attribute's value, whatever the attribute's name.
    bool loadComboLists(std::string_view text);

    // The `InputPaper` whose ID equals `id` byte for byte, or null. A page with an attribute other than ID
    // ends the search (null even when a later page would match).
    const MarkupNode* FindInputPaper(std::string_view id) const;
    // The first choice list with this id, or null.
    const ComboValueList* FindComboList(std::string_view id) const;
    // The list's values each followed by "\n", the form in which drop-down boxes take their items; empty
    // when there is no such list.
    std::string ComboValuesText(std::string_view id) const;

    const std::vector<ComboValueList>& comboLists() const { return comboLists_; }

private:
    MarkupNode inputPapers_;
    bool hasInputPapers_ = false;
    std::vector<ComboValueList> comboLists_;
};

}  // namespace vez
