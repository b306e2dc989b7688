#include "widgets/dropdownfield.h"

#include "platform/gui/qttext.h"
#include "widgets/czrctrlcal.h"
#include "widgets/textpopbox.h"
#include "widgets/widgetmessages.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace vez {

DropDownFieldLayout dropDownFieldLayout(const QSize& size, int kind, int buttonWidth)
{
    DropDownFieldLayout layout;
    if (kind != DropDownField::PlainText) {
        const int width = size.width() < buttonWidth ? size.width() : buttonWidth;
        layout.button = QRect(size.width() - width, 0, width, size.height());
    }
    layout.edit = QRect(0, 0, size.width() - layout.button.width(), size.height());
    return layout;
}

namespace {

// The width of the button: the height of the thumb of a vertical scroll bar, as the system draws it.
int buttonWidth(const QWidget* widget)
{
    return widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
}

}  // namespace

DropDownField::DropDownField(QWidget* parent) : QWidget(parent), edit_(new QLineEdit(this))
{
    edit_->setFrame(false);
    edit_->setGeometry(layout().edit);
}

DropDownField::~DropDownField() = default;

void DropDownField::create(const QRect& rect, QWidget* parent)
{
    if (parent != parentWidget())
        setParent(parent);
    setGeometry(rect);
    show();
}

void DropDownField::setKind(int newKind)
{
    fieldKind_ = newKind;
    edit_->setGeometry(layout().edit);
    update();
}

void DropDownField::setListItems(const std::string& text)
{
    items_ = text;
}

std::string DropDownField::text() const
{
    return vez::fromQt(edit_->text());
}

void DropDownField::setText(const std::string& text)
{
    edit_->setText(vez::toQt(text));
}

void DropDownField::enable(bool on)
{
    enabled_ = on;
    edit_->setEnabled(on);
    update();
}

void DropDownField::focus()
{
    edit_->setFocus();
}

vez::DropDownFieldLayout DropDownField::layout() const
{
    return vez::dropDownFieldLayout(size(), fieldKind_, buttonWidth(this));
}

void DropDownField::paintEvent(QPaintEvent*)
{
    const QRect button = layout().button;
    if (button.isEmpty())
        return;
    // A flat scroll-bar down arrow: a flat face with a thin outline and a solid triangle.
    QPainter painter(this);
    painter.fillRect(button, palette().button());
    painter.setPen(QPen(palette().shadow().color(), 0));
    painter.drawRect(button.adjusted(0, 0, -1, -1));
    const QColor arrow = enabled_ ? palette().buttonText().color() : palette().mid().color();
    const int size = std::max(2, std::min(button.width(), button.height()) / 4);
    const QPoint centre(button.left() + button.width() / 2, button.top() + button.height() / 2);
    QPolygon triangle;
    triangle << QPoint(centre.x() - size, centre.y() - size / 2) << QPoint(centre.x() + size, centre.y() - size / 2)
             << QPoint(centre.x(), centre.y() + size / 2 + 1);
    painter.setPen(QPen(arrow, 0));
    painter.setBrush(arrow);
    painter.drawPolygon(triangle);
}

void DropDownField::resizeEvent(QResizeEvent*)
{
    edit_->setGeometry(layout().edit);
}

void DropDownField::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !enabled_ || !layout().button.contains(event->position().toPoint()))
        return;
    if (fieldKind_ == List)
        openList();
    else if (fieldKind_ == Date)
        CZRCtrlCal::open(this, edit_);
}

void DropDownField::openList()
{
    auto* box = new TextPopBox(this, edit_);
    connect(box, &TextPopBox::textPicked, this, [this] { emit listChoiceMade(); });
    box->move(mapToGlobal(QPoint(0, height())));
    box->show(vez::kNoControlId, items_, listColumns_, true, 240, 200);
}

}  // namespace vez
