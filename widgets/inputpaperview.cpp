/*
 * Shows an InputPage as a line-scrolled sheet. The vertical scroll bar's value is the index of the
 * first visible line, and captions and cells are painted from a layout in page coordinates shifted
 * by that line's top. All item changes end in contentChanged, which keeps richEdits_ parallel to
 * the items, recomputes the layout and scroll range, and places the children. A single
 * DropDownField floats over the cell being edited and writes into the page as text changes. Enter
 * moves it to the next editable cell. Command cells go to the command callback or to the add-entry
 * dialog.
 */
#include "widgets/inputpaperview.h"

#include "datalib/formconfig.h"
#include "platform/gui/qttext.h"
#include "platform/gui/resourcebundle.h"
#include "widgets/addentrydialog.h"
#include "widgets/dropdownfield.h"
#include "widgets/fonts.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextEdit>

namespace vez {

namespace {

// Pixel height of the font used for the placeholder shown on an empty page.
constexpr int kPlaceholderFontHeight = 24;

// Cell kinds that open the floating editor on a click; command cells are handled apart.
bool takesTyping(int valueFacility)
{
    return valueFacility == InputItem::TextCell || valueFacility == InputItem::ListCell
           || valueFacility == InputItem::DateCell;
}

}  // namespace

// The editor is a child of the viewport, so it is clipped with the painted page and positioned in
// viewport coordinates.
InputPaperView::InputPaperView(const FormConfig& formConfig, QWidget* parent)
    : QAbstractScrollArea(parent),
      editor_(new DropDownField(viewport())),
      formConfig_(formConfig)
{
    setFont(vez::deviceFont());
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // One arrow step moves one line, since the scroll value counts lines.
    verticalScrollBar()->setSingleStep(1);
    // Cells are fitted to the viewport width, so there is never anything to scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    editor_->hide();
    // The filter sees Enter in the edit box before the line edit handles it.
    editor_->editBox()->installEventFilter(this);
    // What is typed or picked belongs to the cell at once, so an owner reading the page before the user
    // pressed Enter or left the cell still gets it.
    connect(editor_->editBox(), &QLineEdit::textChanged, this, [this] { storeEditorText(); });
    // Sets the scroll range and placement for the empty page.
    relayout();
}

InputPaperView::~InputPaperView() = default;

// contentChanged runs whether or not Build succeeded, so the text boxes, edited cell and layout
// follow whatever the page now holds.
bool InputPaperView::Build(const MarkupNode& paper)
{
    const bool built = page_.Build(paper);
    contentChanged();
    return built;
}

void InputPaperView::appendItem(InputItem item)
{
    page_.append(std::move(item));
    contentChanged();
}

void InputPaperView::insertItem(std::size_t index, InputItem item)
{
    index = std::min(index, page_.items.size());
    page_.insert(index, std::move(item));
    richEdits_.insert(richEdits_.begin() + static_cast<std::ptrdiff_t>(index), nullptr);
    if (edited_ && edited_->line >= index)
        ++edited_->line;
    contentChanged();
}

// Each box is deleted through its QPointer, whose data() is null if the box is already gone.
void InputPaperView::clear()
{
    page_.clear();
    for (QPointer<QTextEdit>& box : richEdits_)
        delete box.data();
    richEdits_.clear();
    edited_.reset();
    hotCommand_.reset();
    editor_->hide();
    verticalScrollBar()->setValue(0);
    contentChanged();
}

std::string InputPaperView::CellText(std::string_view caption, std::size_t i) const
{
    return page_.CellText(caption, i);
}

void InputPaperView::SetCellText(std::string_view caption, std::size_t i, std::string_view text)
{
    // The page is updated first; the editor is then refreshed only when it sits on cell i of a
    // line with this caption.
    page_.SetCellText(caption, i, text);
    if (edited_ && edited_->cell == i && page_.items[edited_->line].caption == caption) {
        // Blocked so that loading the new text does not fire textChanged and store it back.
        const QSignalBlocker quiet(editor_->editBox());
        editor_->setText(std::string(text));
    }
    viewport()->update();
}

void InputPaperView::setPlaceholderText(std::string text)
{
    placeholder_ = std::move(text);
    viewport()->update();
}

// Turning read-only on drops the edit without losing text, since typing is stored as it happens;
// turning it off reopens nothing.
void InputPaperView::setReadOnly(bool on)
{
    readOnly_ = on;
    if (readOnly_) {
        edited_.reset();
        editor_->hide();
    }
}

std::optional<InputPage::CellPos> InputPaperView::editedCell() const
{
    return edited_;
}

int InputPaperView::firstVisibleLine() const
{
    return verticalScrollBar()->value();
}

// Null for a line out of range, a line without a text box yet, or a box already deleted.
QTextEdit* InputPaperView::richEdit(std::size_t line) const
{
    return line < richEdits_.size() ? richEdits_[line].data() : nullptr;
}

// Growing the vector gives new lines null slots; the edited cell is dropped once its line no
// longer exists.
void InputPaperView::contentChanged()
{
    richEdits_.resize(page_.items.size());
    if (edited_ && edited_->line >= page_.items.size()) {
        edited_.reset();
        editor_->hide();
    }
    relayout();
}

// Widths are measured with the widget's font, in item order, as layoutInputPage expects.
const std::vector<int> InputPaperView::captionWidths() const
{
    const QFontMetrics metrics(font());
    std::vector<int> widths;
    widths.reserve(page_.items.size());
    for (const InputItem& item : page_.items)
        widths.push_back(metrics.horizontalAdvance(vez::toQt(item.caption)));
    return widths;
}

void InputPaperView::relayout()
{
    layout_ = vez::layoutInputPage(page_.items, captionWidths(), vez::textHeight(font()), viewport()->width());
    QScrollBar* bar = verticalScrollBar();
    // The range ends at the first line from which the rest of the page fits the view.
    bar->setRange(0, vez::lastScrollLine(layout_, viewport()->height()));
    // One page step is the number of whole lines in the view; a 300-pixel view with 28-pixel lines
    // gives 10.
    bar->setPageStep(std::max(1, viewport()->height() / std::max(1, layout_.lineHeight)));
    placeChildren();
    viewport()->update();
}

// The top of the first visible line; subtracting it turns page coordinates into viewport
// coordinates.
QPoint InputPaperView::pageOffset() const
{
    return QPoint(0, vez::scrollOffset(layout_, verticalScrollBar()->value()));
}

// Text boxes are made lazily on the first layout of each multi-line line. All of them are placed
// by page geometry shifted by the scroll offset, so those scrolled above sit at negative y and are
// clipped.
void InputPaperView::placeChildren()
{
    const QPoint offset = pageOffset();
    for (std::size_t i = 0; i < layout_.lines.size() && i < richEdits_.size(); ++i) {
        if (!page_.items[i].richEditHeight)
            continue;
        if (!richEdits_[i]) {
            richEdits_[i] = new QTextEdit(viewport());
            richEdits_[i]->setAcceptRichText(true);
            richEdits_[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            richEdits_[i]->show();
        }
        richEdits_[i]->setGeometry(layout_.lines[i].richEdit.translated(-offset));
    }
    // Checked against the layout because the edited position may refer to a line without cells
    // after a change.
    if (edited_ && edited_->line < layout_.lines.size() && edited_->cell < layout_.lines[edited_->line].cells.size()) {
        const QRect cell = layout_.lines[edited_->line].cells[edited_->cell].translated(-offset);
        // The edit box is a little taller than the cell so that its text sits where the cell's text was.
        editor_->setGeometry(cell.adjusted(0, -3, 0, 3));
    }
}

void InputPaperView::storeEditorText()
{
    // Ignores a stale or missing edit position, so a textChanged arriving after the page shrank
    // writes nothing.
    if (!edited_ || edited_->line >= page_.items.size() || edited_->cell >= page_.items[edited_->line].cells.size())
        return;
    page_.items[edited_->line].cells[edited_->cell] = editor_->text();
    if (edited_->line < layout_.lines.size())
        viewport()->update(layout_.lines[edited_->line].cells[edited_->cell].translated(-pageOffset()));
}

bool InputPaperView::editCell(std::size_t line, std::size_t cell)
{
    // Refuses read-only views, unknown lines, lines without editable cells and cell indexes past
    // the item's cells.
    if (readOnly_ || line >= page_.items.size() || !page_.items[line].hasEditableCells()
        || cell >= page_.items[line].cells.size())
        return false;
    // Writes the editor's text into the previous cell while edited_ still points at it.
    storeEditorText();
    const InputItem& item = page_.items[line];
    // Reset so that a non-list cell, or a list without a fillList_ callback, opens with no
    // choices.
    listChoices_ = {};
    if (item.valueFacility == InputItem::ListCell && fillList_)
        listChoices_ = fillList_(item.caption, cell);
    editor_->setKind(item.valueFacility == InputItem::ListCell   ? DropDownField::List
                     : item.valueFacility == InputItem::DateCell ? DropDownField::Date
                                                                 : DropDownField::PlainText);
    editor_->setListItems(listChoices_.items);
    editor_->setListColumns(listChoices_.columns);
    // edited_ must point at the new cell before the editor is shown or placed, since placeChildren
    // and storeEditorText read it.
    edited_ = InputPage::CellPos{line, cell};
    {
        const QSignalBlocker quiet(editor_->editBox());
        editor_->setText(item.cells[cell]);
    }
    // Moves the editor over the new cell before showing it, so it never appears at the old place.
    placeChildren();
    editor_->show();
    editor_->focus();
    viewport()->update();
    return true;
}

void InputPaperView::editorEntered()
{
    if (!edited_)
        return;
    storeEditorText();
    // When no later editable cell exists, the editor stays on the current cell with its text
    // stored.
    const std::optional<InputPage::CellPos> next = page_.nextEditableCell(*edited_);
    if (!next)
        return;
    QScrollBar* bar = verticalScrollBar();
    // Scrolls first, since editCell places the editor by the current scroll offset.
    bar->setValue(vez::scrollLineShowing(layout_, bar->value(), next->line, viewport()->height()));
    editCell(next->line, next->cell);
}

std::size_t InputPaperView::insertAddedLine(std::size_t line, std::string_view entryName, std::string value)
{
    // The new line's group is the caption of the line it was added from, or empty when that line
    // does not exist.
    const std::string group = line < page_.items.size() ? page_.items[line].caption : std::string();
    // The page decides where the added line goes; the index is returned so the caller can find it.
    const std::size_t index = page_.addedLineIndex(line);
    insertItem(index, InputPage::addedLine(group, entryName, std::move(value)));
    return index;
}

bool InputPaperView::runAddCommand(std::size_t line)
{
    if (line >= page_.items.size())
        return false;
    std::vector<std::string> names;
    // The dialog's name choices come from the combo list keyed by the caption's stem; with no such
    // list it offers none.
    if (const ComboValueList* list = formConfig_.FindComboList(InputPage::captionStem(page_.items[line].caption)))
        names = list->values;
    AddEntryDialog dialog(names, this);
    // Runs modally; a cancelled dialog leaves the page unchanged and returns false.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    insertAddedLine(line, dialog.entryName(), dialog.entryValue());
    return true;
}

void InputPaperView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QRect client = viewport()->rect();
    painter.fillRect(client, Qt::white);
    painter.setPen(Qt::black);
    // Shrunk by one pixel because a one-pixel pen's rectangle covers its right and bottom edges,
    // which would fall outside the viewport.
    painter.drawRect(client.adjusted(0, 0, -1, -1));
    if (page_.items.empty()) {
        painter.setFont(vez::songFont(kPlaceholderFontHeight));
        painter.drawText(client, Qt::AlignCenter, vez::toQt(placeholder_));
        return;
    }
    painter.setFont(font());
    const QFontMetrics metrics(font());
    // From here on, every rectangle is drawn in page coordinates from the layout.
    painter.translate(-pageOffset());
    for (std::size_t l = 0; l < page_.items.size() && l < layout_.lines.size(); ++l) {
        const InputItem& item = page_.items[l];
        const vez::InputLineGeometry& line = layout_.lines[l];
        painter.setPen(Qt::black);
        painter.drawText(line.caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, vez::toQt(item.caption));
        for (std::size_t c = 0; c < line.cells.size() && c < item.cells.size(); ++c) {
            const QRect& cell = line.cells[c];
            const QString text = vez::toQt(item.cells[c]);
            if (item.valueFacility == InputItem::CommandCell) {
                // An empty command cell draws neither frame nor text.
                if (text.isEmpty())
                    continue;
                const bool hot = hotCommand_ && hotCommand_->line == l && hotCommand_->cell == c;
                painter.setPen(Qt::black);
                painter.drawRect(vez::commandFrame(cell, metrics.horizontalAdvance(text)));
                // The command under the mouse, tracked by mouseMoveEvent, is drawn red.
                painter.setPen(hot ? Qt::red : Qt::black);
                painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
                continue;
            }
            painter.setPen(Qt::black);
            if (!text.isEmpty())
                painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
            // Value cells are underlined along their bottom edge even when empty, so blank fields
            // stay visible.
            painter.drawLine(cell.bottomLeft(), cell.bottomRight());
        }
    }
}

void InputPaperView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The width drives cell widths and the height drives the scroll range, so both are recomputed.
    relayout();
}

// The deltas are ignored: positions are recomputed from the scroll value, and the whole viewport
// repaints.
void InputPaperView::scrollContentsBy(int, int)
{
    placeChildren();
    viewport()->update();
}

void InputPaperView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    // Adds the scroll offset to turn the viewport point into page coordinates before the hit test.
    const std::optional<vez::CellHit> hit = vez::cellAt(layout_, event->position().toPoint() + pageOffset());
    if (!hit || readOnly_)
        return;
    const InputItem& item = page_.items[hit->line];
    if (takesTyping(item.valueFacility)) {
        editCell(hit->line, hit->cell);
    } else if (item.valueFacility == InputItem::CommandCell) {
        // Caption and text are copied because the command may change the items and invalidate
        // `item`.
        const std::string caption = item.caption;
        const std::string text = item.cells[hit->cell];
        // A command callback takes every command; without one, only a cell reading "添加" opens the
        // add-entry dialog.
        if (command_)
            command_(caption, hit->line, text);
        else if (text == "添加")
            runAddCommand(hit->line);
    }
}

void InputPaperView::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking on the viewport makes moves arrive with no button pressed.
    const std::optional<vez::CellHit> hit = vez::cellAt(layout_, event->position().toPoint() + pageOffset());
    std::optional<vez::CellHit> hot;
    int cursor = 0;
    if (hit) {
        const int kind = page_.items[hit->line].valueFacility;
        // Text cells get the text cursor, and choice and command cells the hand; other places
        // restore the default.
        if (kind == InputItem::TextCell)
            cursor = vez::kTextCursorId;
        else if (kind == InputItem::ListCell || kind == InputItem::DateCell || kind == InputItem::CommandCell)
            cursor = vez::kHandCursorId;
        if (kind == InputItem::CommandCell)
            hot = hit;
    }
    if (cursor)
        viewport()->setCursor(vez::cursorById(cursor));
    else
        viewport()->unsetCursor();
    // The viewport repaints only when the hot command changes, not on every move.
    const bool changed = hot.has_value() != hotCommand_.has_value()
                         || (hot && (hot->line != hotCommand_->line || hot->cell != hotCommand_->cell));
    hotCommand_ = hot;
    if (changed)
        viewport()->update();
}

void InputPaperView::leaveEvent(QEvent* event)
{
    QAbstractScrollArea::leaveEvent(event);
    // Clears the red highlight when the mouse leaves the view.
    if (hotCommand_) {
        hotCommand_.reset();
        viewport()->update();
    }
}

bool InputPaperView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_->editBox() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed so the line edit does not handle it as well; other keys go on as
        // usual.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            editorEntered();
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

}  // namespace vez
