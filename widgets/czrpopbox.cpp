/*
 * Lays out, scrolls, paints and hit-tests the pop-up choice box. The pure helpers compute the grid
 * from entry count, columns, box size and line height; the box recomputes that layout on each use
 * through boxLayout instead of caching it. show resets the state, splits the text into entries,
 * sizes the window and scroll bar and registers with PopupStack; selectValue may then mark a
 * current entry. Mouse moves set the hot entry and its cell, painting draws the current entry in
 * grey and the hot one in blue over it, and a click inside closes the box.
 */
#include "widgets/czrpopbox.h"

#include "platform/gui/qttext.h"
#include "widgets/fonts.h"
#include "widgets/popupstack.h"
#include "widgets/scrollcodes.h"
#include "widgets/widgetmessages.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cctype>

namespace vez {

PopBoxLayout popBoxLayout(int entryCount, int columns, int boxWidth, int boxHeight, int textHeight)
{
    PopBoxLayout layout;
    // Columns and text height are raised to at least 1 so the divisions below never divide by
    // zero.
    layout.columns = std::max(columns, 1);
    layout.textHeight = std::max(textHeight, 1);
    // Ceiling division: 7 entries in 3 columns give (7 + 2) / 3 = 3 rows.
    layout.rows = (std::max(entryCount, 0) + layout.columns - 1) / layout.columns;
    // A 5-pixel margin top and bottom: a 200-pixel box with 16-pixel text shows (200 - 10) / 16 =
    // 11 rows.
    layout.visibleRows = std::max((boxHeight - 10) / layout.textHeight, 0);
    layout.scrollBar = layout.rows > layout.visibleRows;
    // A 220-pixel box in 2 columns gets cells (220 - 30) / 2 = 95 wide with a scroll bar and (220
    // - 10) / 2 = 105 without one.
    layout.cellWidth = (boxWidth - 30 + (layout.scrollBar ? 0 : 20)) / layout.columns;
    return layout;
}

QRect popBoxCell(const PopBoxLayout& layout, int index, int topRow)
{
    const int row = index / layout.columns;
    const int column = index % layout.columns;
    // Rows above topRow get a negative y, which is why painting starts at topRow's first entry.
    return QRect(5 + column * layout.cellWidth, 5 + (row - topRow) * layout.textHeight, layout.cellWidth,
                 layout.textHeight);
}

int popBoxEntryAt(const PopBoxLayout& layout, int entryCount, int topRow, const QPoint& point)
{
    // Points in the top or left margin hit nothing, and a cell width of zero or less leaves no
    // column to divide into.
    if (layout.cellWidth <= 0 || point.x() < 5 || point.y() < 5)
        return -1;
    const int column = (point.x() - 5) / layout.cellWidth;
    const int row = (point.y() - 5) / layout.textHeight;
    // row may equal visibleRows, the row just below the last full one; an index past the last
    // entry, as in a short final row, also gives -1.
    if (column >= layout.columns || row > layout.visibleRows)
        return -1;
    const int index = (row + topRow) * layout.columns + column;
    return index < entryCount ? index : -1;
}

std::vector<std::string> splitPopBoxText(std::string_view text)
{
    std::vector<std::string> entries;
    std::size_t start = 0;
    // "a\n\nb" gives "a", "" and "b"; "a\n" gives only "a".
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
        entries.emplace_back(text.substr(start, end - start));
    if (start < text.size())
        entries.emplace_back(text.substr(start));
    return entries;
}

int readDecimal(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    long long value = 0;
    // Digits stop being read once the value reaches 10^12, so it cannot overflow long long; the
    // clamp then caps it, and "-99999999999" gives -2147483647.
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && value < 1'000'000'000'000LL; ++pos)
        value = value * 10 + (text[pos] - '0');
    value = std::min<long long>(value, 2147483647LL);
    return static_cast<int>(negative ? -value : value);
}

CZRPopBox::CZRPopBox(QWidget* owner)
    : QWidget(owner, PopupStack::popupWindowFlags()),
      commandId(vez::kPopBoxDefaultCommand),
      owner(owner),
      bar_(new QScrollBar(Qt::Vertical, this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    setFont(vez::deviceFont());
    setCursor(Qt::ArrowCursor);
    bar_->hide();
    // Line steps stop at the first row and at the last row that still fills the view; a thumb
    // position is taken directly as the new top row.
    vez::routeScrollCodes(bar_, [this](vez::ScrollCode code, int position) {
        const vez::PopBoxLayout layout = boxLayout();
        switch (code) {
        case vez::ScrollCode::LineUp:
            if (topRow > 0)
                scrollTo(topRow - 1);
            break;
        case vez::ScrollCode::LineDown:
            if (topRow + layout.visibleRows < layout.rows)
                scrollTo(topRow + 1);
            break;
        case vez::ScrollCode::ThumbPosition:
            scrollTo(position);
            break;
        default:
            break;
        }
    });
}

CZRPopBox::~CZRPopBox() = default;

void CZRPopBox::show(int command, const std::string& text, int columnCount, bool deleteWhenClosed, int width,
                     int height)
{
    commandId = command;
    columns = std::max(columnCount, 1);
    autoDelete = deleteWhenClosed;
    boxWidth = width;
    boxHeight = height;
    // Scroll position, current and hot entry are reset before the entries are replaced, so no
    // index left from an earlier text points past the new list.
    topRow = 0;
    current = -1;
    hot = -1;
    hotRect = QRect();
    // The attribute is set on every show, so a box reused with autoDelete false survives its
    // close.
    setAttribute(Qt::WA_DeleteOnClose, autoDelete);
    setWindowTitle(QString::number(commandId));
    entries = vez::splitPopBoxText(text);
    resize(boxWidth, boxHeight);
    // The scroll bar depends on the new entries and size, so it is set up after both.
    setUpScrollBar();
    QWidget::show();
    PopupStack::push(this);
}

void CZRPopBox::selectValue(int number)
{
    // Entries are compared as numbers, so " 5" and "05" both match 5; the first match wins.
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        if (vez::readDecimal(entries[static_cast<std::size_t>(i)]) != number)
            continue;
        current = i;
        // Without a scroll bar every row is already shown, so nothing moves.
        if (boxLayout().scrollBar)
            scrollTo(i / columns);
        update();
        return;
    }
}

vez::PopBoxLayout CZRPopBox::boxLayout() const
{
    return vez::popBoxLayout(static_cast<int>(entries.size()), columns, boxWidth, boxHeight, vez::textHeight(font()));
}

QRect CZRPopBox::clientRect() const
{
    // isVisibleTo checks the bar relative to this box, so the result is right even before the box
    // itself is shown.
    return bar_->isVisibleTo(this) ? QRect(0, 0, width() - bar_->width(), height()) : rect();
}

void CZRPopBox::onPick()
{
    close();
}

void CZRPopBox::setUpScrollBar()
{
    const vez::PopBoxLayout layout = boxLayout();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The bar hugs the right edge at the style's thickness and is placed even while it stays
    // hidden.
    bar_->setGeometry(boxWidth - extent, 0, extent, boxHeight);
    if (layout.scrollBar) {
        vez::setScrollRange(bar_, layout.rows, layout.visibleRows);
        bar_->setValue(topRow);
        bar_->show();
    } else {
        bar_->hide();
    }
}

void CZRPopBox::scrollTo(int row)
{
    topRow = row;
    bar_->setValue(row);
    // The highlight belonged to the cell the pointer was over before the rows moved.
    hot = -1;
    hotRect = QRect();
    update();
}

void CZRPopBox::hoverAt(const QPoint& point)
{
    const vez::PopBoxLayout layout = boxLayout();
    const int index = vez::popBoxEntryAt(layout, static_cast<int>(entries.size()), topRow, point);
    // A point over no entry keeps the previous highlight, and the entry already hot causes no
    // repaint.
    if (index < 0 || index == hot)
        return;
    hot = index;
    hotRect = vez::popBoxCell(layout, index, topRow);
    update();
}

void CZRPopBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect client = clientRect();
    painter.fillRect(client, Qt::white);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(client.adjusted(0, 0, -1, -1));
    // Clipping keeps the entries, including a partly shown last row, off the scroll bar area.
    painter.setClipRect(client);
    painter.setFont(font());

    const vez::PopBoxLayout layout = boxLayout();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    for (int i = topRow * columns; i < static_cast<int>(entries.size()); ++i) {
        const QRect cell = vez::popBoxCell(layout, i, topRow);
        if (cell.top() >= client.height())
            break;
        if (i == current)
            painter.fillRect(cell, QColor(192, 192, 192));
        painter.setPen(Qt::black);
        painter.drawText(cell, flags, vez::toQt(entries[static_cast<std::size_t>(i)]));
    }
    // The hot cell is drawn last, so when it is also the current entry its blue covers the grey.
    if (hot >= 0 && hot < static_cast<int>(entries.size()) && hotRect.isValid()) {
        painter.fillRect(hotRect, QColor(0, 0, 255));
        painter.setPen(QColor(255, 0, 0));
        painter.drawText(hotRect, flags, vez::toQt(entries[static_cast<std::size_t>(hot)]));
    }
}

void CZRPopBox::mouseMoveEvent(QMouseEvent* event)
{
    hoverAt(event->position().toPoint());
}

void CZRPopBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A press outside the box's own rectangle closes it without a pick.
    if (!rect().contains(event->position().toPoint())) {
        close();
        return;
    }
    // The pick is the highlighted entry; the click highlights what lies under it first, so that a click
    // that no move preceded still picks the entry under the pointer.
    hoverAt(event->position().toPoint());
    onPick();
}

}  // namespace vez
