#pragma once

#include "datalib/inputpage.h"
#include "widgets/inputpaperlayout.h"

#include <QAbstractScrollArea>
#include <QPointer>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QTextEdit;

namespace vez {

class DropDownField;
class FormConfig;
class MarkupNode;

// The window that hosts an input page: lines of a caption and value cells, laid out from the page's
// description in the form configuration (Build) or from lines its owner appends by hand. The page scrolls by
// whole lines. One in-place editor moves from cell to cell: a click on a text, list or date cell puts it
// there, Enter moves it to the next such cell; what is typed goes into the cell at once, so the owner reads
// the current values with CellText at any time. A click on a command cell runs the owner's command.
class InputPaperView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // The choices a list cell's drop-down offers: entries each followed by "\n", and the columns of the list.
    struct ListChoices {
        std::string items;
        int columns = 3;
    };
    // The owner fills the drop-down of a list cell for the line's caption and the cell's index.
    using FillListHook = std::function<ListChoices(const std::string& caption, std::size_t cell)>;
    // The owner's command for a command cell: the line's caption, the line's index and the cell's text.
    using CommandHook = std::function<void(const std::string& caption, std::size_t line, const std::string& text)>;

    // `formConfig` gives the names the add command offers (its choice lists) and must outlive the view.
    explicit InputPaperView(const FormConfig& formConfig, QWidget* parent = nullptr);
    ~InputPaperView() override;

    // Appends the lines of an `InputPaper` element (see InputPage::Build); false when the element is not a
    // page or the build stopped at a damaged line (the lines before it stay).
    bool Build(const MarkupNode& paper);
    // The hand-built lines of the windows that show a record.
    void appendItem(InputItem item);
    void insertItem(std::size_t index, InputItem item);
    // Deletes all lines, scrolls to the top and hides the editor.
    void clear();

    std::string CellText(std::string_view caption, std::size_t i) const;
    void SetCellText(std::string_view caption, std::size_t i, std::string_view text);

    const InputPage& page() const { return page_; }
    const std::vector<InputItem>& items() const { return page_.items; }
    // The text a page without lines shows in its middle.
    void setPlaceholderText(std::string text);

    // A read-only page (the address book's detail view) shows its values without an editor and runs no
    // commands.
    void setReadOnly(bool on);
    bool isReadOnly() const { return readOnly_; }

    void setFillListHook(FillListHook hook) { fillList_ = std::move(hook); }
    // Without a command hook the view runs its own "添加" command (RunAddCommand) for cells reading "添加".
    void setCommandHook(CommandHook hook) { command_ = std::move(hook); }

    // The "添加" command of a group line: asks in the dialog "添加新条目" for an entry name (offering the
    // choice list named by the line's caption cut at "：") and a value, and on OK inserts the entry's line
    // (InputPage::AddedLine) before the next level-0 line. True when a line was inserted.
    bool runAddCommand(std::size_t line);
    // The same without the dialog: inserts the entry line for the group at `line`; returns its index.
    std::size_t insertAddedLine(std::size_t line, std::string_view entryName, std::string value);

    // The cell the editor stands on, when it is shown.
    std::optional<InputPage::CellPos> editedCell() const;
    // Puts the editor on a cell as a click does (false for a cell that takes no typing).
    bool editCell(std::size_t line, std::size_t cell);
    DropDownField* editor() const { return editor_; }
    // The choices the owner gave for the list cell being edited.
    const ListChoices& editorChoices() const { return listChoices_; }
    // The first line shown (the page scrolls by whole lines).
    int firstVisibleLine() const;
    // The current geometry, in page coordinates.
    const vez::InputPageLayout& layout() const { return layout_; }
    // The multi-line text box of a line, once the line has been laid out.
    QTextEdit* richEdit(std::size_t line) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void contentChanged();
    void relayout();
    void placeChildren();
    void editorEntered();
    void storeEditorText();
    QPoint pageOffset() const;
    const std::vector<int> captionWidths() const;

    InputPage page_;
    vez::InputPageLayout layout_;
    std::vector<QPointer<QTextEdit>> richEdits_;  // parallel to the lines; empty for lines of cells
    DropDownField* editor_ = nullptr;             // plain, list or date kind as the edited cell asks
    std::optional<InputPage::CellPos> edited_;
    std::optional<vez::CellHit> hotCommand_;
    ListChoices listChoices_;  // what the owner gave for the list cell being edited
    std::string placeholder_;
    const FormConfig& formConfig_;
    bool readOnly_ = false;
    FillListHook fillList_;
    CommandHook command_;
};

}  // namespace vez
