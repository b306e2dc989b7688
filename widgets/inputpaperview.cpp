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

constexpr int kPlaceholderFontHeight = 24;

bool takesTyping(int valueFacility)
{
    return valueFacility == InputItem::TextCell || valueFacility == InputItem::ListCell
           || valueFacility == InputItem::DateCell;
}

}  // namespace

InputPaperView::InputPaperView(const FormConfig& formConfig, QWidget* parent)
    : QAbstractScrollArea(parent),
      editor(new DropDownField(viewport())),
      formConfig_(formConfig)
{
    setFont(vez::deviceFont());
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    editor->hide();
    editor->editBox()->installEventFilter(this);
    // What is typed or picked belongs to the cell at once, so an owner reading the page before the user
    // pressed Enter or left the cell still gets it.
    connect(editor->editBox(), &QLineEdit::textChanged, this, [this] { storeEditorText(); });
    relayout();
}

InputPaperView::~InputPaperView() = default;

bool InputPaperView::Build(const MarkupNode& paper)
{
    const bool built = page.Build(paper);
    contentChanged();
    return built;
}

void InputPaperView::AppendItem(InputItem item)
{
    page.Append(std::move(item));
    contentChanged();
}

void InputPaperView::InsertItem(std::size_t index, InputItem item)
{
    index = std::min(index, page.items.size());
    page.Insert(index, std::move(item));
    richEdits.insert(richEdits.begin() + static_cast<std::ptrdiff_t>(index), nullptr);
    if (edited && edited->line >= index)
        ++edited->line;
    contentChanged();
}

void InputPaperView::Clear()
{
    page.Clear();
    for (QPointer<QTextEdit>& box : richEdits)
        delete box.data();
    richEdits.clear();
    edited.reset();
    hotCommand.reset();
    editor->hide();
    verticalScrollBar()->setValue(0);
    contentChanged();
}

std::string InputPaperView::CellText(std::string_view caption, std::size_t i) const
{
    return page.CellText(caption, i);
}

void InputPaperView::SetCellText(std::string_view caption, std::size_t i, std::string_view text)
{
    page.SetCellText(caption, i, text);
    if (edited && edited->cell == i && page.items[edited->line].caption == caption) {
        const QSignalBlocker quiet(editor->editBox());
        editor->setText(std::string(text));
    }
    viewport()->update();
}

void InputPaperView::SetPlaceholderText(std::string text)
{
    placeholder = std::move(text);
    viewport()->update();
}

void InputPaperView::SetReadOnly(bool on)
{
    readOnly = on;
    if (readOnly) {
        edited.reset();
        editor->hide();
    }
}

std::optional<InputPage::CellPos> InputPaperView::EditedCell() const
{
    return edited;
}

int InputPaperView::FirstVisibleLine() const
{
    return verticalScrollBar()->value();
}

QTextEdit* InputPaperView::RichEdit(std::size_t line) const
{
    return line < richEdits.size() ? richEdits[line].data() : nullptr;
}

void InputPaperView::contentChanged()
{
    richEdits.resize(page.items.size());
    if (edited && edited->line >= page.items.size()) {
        edited.reset();
        editor->hide();
    }
    relayout();
}

const std::vector<int> InputPaperView::captionWidths() const
{
    const QFontMetrics metrics(font());
    std::vector<int> widths;
    widths.reserve(page.items.size());
    for (const InputItem& item : page.items)
        widths.push_back(metrics.horizontalAdvance(vez::toQt(item.caption)));
    return widths;
}

void InputPaperView::relayout()
{
    layout = vez::layoutInputPage(page.items, captionWidths(), vez::textHeight(font()), viewport()->width());
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, vez::lastScrollLine(layout, viewport()->height()));
    bar->setPageStep(std::max(1, viewport()->height() / std::max(1, layout.lineHeight)));
    placeChildren();
    viewport()->update();
}

QPoint InputPaperView::pageOffset() const
{
    return QPoint(0, vez::scrollOffset(layout, verticalScrollBar()->value()));
}

void InputPaperView::placeChildren()
{
    const QPoint offset = pageOffset();
    for (std::size_t i = 0; i < layout.lines.size() && i < richEdits.size(); ++i) {
        if (!page.items[i].richEditHeight)
            continue;
        if (!richEdits[i]) {
            richEdits[i] = new QTextEdit(viewport());
            richEdits[i]->setAcceptRichText(true);
            richEdits[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            richEdits[i]->show();
        }
        richEdits[i]->setGeometry(layout.lines[i].richEdit.translated(-offset));
    }
    if (edited && edited->line < layout.lines.size() && edited->cell < layout.lines[edited->line].cells.size()) {
        const QRect cell = layout.lines[edited->line].cells[edited->cell].translated(-offset);
        // The edit box is a little taller than the cell so that its text sits where the cell's text was.
        editor->setGeometry(cell.adjusted(0, -3, 0, 3));
    }
}

void InputPaperView::storeEditorText()
{
    if (!edited || edited->line >= page.items.size() || edited->cell >= page.items[edited->line].cells.size())
        return;
    page.items[edited->line].cells[edited->cell] = editor->text();
    if (edited->line < layout.lines.size())
        viewport()->update(layout.lines[edited->line].cells[edited->cell].translated(-pageOffset()));
}

bool InputPaperView::EditCell(std::size_t line, std::size_t cell)
{
    if (readOnly || line >= page.items.size() || !page.items[line].HasEditableCells()
        || cell >= page.items[line].cells.size())
        return false;
    storeEditorText();
    const InputItem& item = page.items[line];
    listChoices = {};
    if (item.valueFacility == InputItem::ListCell && fillList)
        listChoices = fillList(item.caption, cell);
    editor->setKind(item.valueFacility == InputItem::ListCell   ? DropDownField::List
                    : item.valueFacility == InputItem::DateCell ? DropDownField::Date
                                                                : DropDownField::PlainText);
    editor->setListItems(listChoices.items);
    editor->setListColumns(listChoices.columns);
    edited = InputPage::CellPos{line, cell};
    {
        const QSignalBlocker quiet(editor->editBox());
        editor->setText(item.cells[cell]);
    }
    placeChildren();
    editor->show();
    editor->focus();
    viewport()->update();
    return true;
}

void InputPaperView::editorEntered()
{
    if (!edited)
        return;
    storeEditorText();
    const std::optional<InputPage::CellPos> next = page.NextEditableCell(*edited);
    if (!next)
        return;
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(vez::scrollLineShowing(layout, bar->value(), next->line, viewport()->height()));
    EditCell(next->line, next->cell);
}

std::size_t InputPaperView::InsertAddedLine(std::size_t line, std::string_view entryName, std::string value)
{
    const std::string group = line < page.items.size() ? page.items[line].caption : std::string();
    const std::size_t index = page.AddedLineIndex(line);
    InsertItem(index, InputPage::AddedLine(group, entryName, std::move(value)));
    return index;
}

bool InputPaperView::RunAddCommand(std::size_t line)
{
    if (line >= page.items.size())
        return false;
    std::vector<std::string> names;
    if (const ComboValueList* list = formConfig_.FindComboList(InputPage::CaptionStem(page.items[line].caption)))
        names = list->values;
    AddEntryDialog dialog(names, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    InsertAddedLine(line, dialog.EntryName(), dialog.EntryValue());
    return true;
}

void InputPaperView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QRect client = viewport()->rect();
    painter.fillRect(client, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(client.adjusted(0, 0, -1, -1));
    if (page.items.empty()) {
        painter.setFont(vez::songFont(kPlaceholderFontHeight));
        painter.drawText(client, Qt::AlignCenter, vez::toQt(placeholder));
        return;
    }
    painter.setFont(font());
    const QFontMetrics metrics(font());
    painter.translate(-pageOffset());
    for (std::size_t l = 0; l < page.items.size() && l < layout.lines.size(); ++l) {
        const InputItem& item = page.items[l];
        const vez::InputLineGeometry& line = layout.lines[l];
        painter.setPen(Qt::black);
        painter.drawText(line.caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, vez::toQt(item.caption));
        for (std::size_t c = 0; c < line.cells.size() && c < item.cells.size(); ++c) {
            const QRect& cell = line.cells[c];
            const QString text = vez::toQt(item.cells[c]);
            if (item.valueFacility == InputItem::CommandCell) {
                if (text.isEmpty())
                    continue;
                const bool hot = hotCommand && hotCommand->line == l && hotCommand->cell == c;
                painter.setPen(Qt::black);
                painter.drawRect(vez::commandFrame(cell, metrics.horizontalAdvance(text)));
                painter.setPen(hot ? Qt::red : Qt::black);
                painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
                continue;
            }
            painter.setPen(Qt::black);
            if (!text.isEmpty())
                painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
            painter.drawLine(cell.bottomLeft(), cell.bottomRight());
        }
    }
}

void InputPaperView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void InputPaperView::scrollContentsBy(int, int)
{
    placeChildren();
    viewport()->update();
}

void InputPaperView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    const std::optional<vez::CellHit> hit = vez::cellAt(layout, event->position().toPoint() + pageOffset());
    if (!hit || readOnly)
        return;
    const InputItem& item = page.items[hit->line];
    if (takesTyping(item.valueFacility)) {
        EditCell(hit->line, hit->cell);
    } else if (item.valueFacility == InputItem::CommandCell) {
        const std::string caption = item.caption;
        const std::string text = item.cells[hit->cell];
        if (command)
            command(caption, hit->line, text);
        else if (text == "添加")
            RunAddCommand(hit->line);
    }
}

void InputPaperView::mouseMoveEvent(QMouseEvent* event)
{
    const std::optional<vez::CellHit> hit = vez::cellAt(layout, event->position().toPoint() + pageOffset());
    std::optional<vez::CellHit> hot;
    int cursor = 0;
    if (hit) {
        const int kind = page.items[hit->line].valueFacility;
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
    const bool changed = hot.has_value() != hotCommand.has_value()
                         || (hot && (hot->line != hotCommand->line || hot->cell != hotCommand->cell));
    hotCommand = hot;
    if (changed)
        viewport()->update();
}

void InputPaperView::leaveEvent(QEvent* event)
{
    QAbstractScrollArea::leaveEvent(event);
    if (hotCommand) {
        hotCommand.reset();
        viewport()->update();
    }
}

bool InputPaperView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor->editBox() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            editorEntered();
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

}  // namespace vez
