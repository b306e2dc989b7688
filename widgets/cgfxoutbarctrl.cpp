#include "widgets/cgfxoutbarctrl.h"

#include "platform/gui/qttext.h"
#include "widgets/fonts.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

namespace vez {

namespace {

// A frame of one pixel: `topLeft` along the top and left edges, `bottomRight` along the right and bottom
// edges, which own the two corners they share with the others.
void draw3dRect(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    painter.fillRect(x, y, w - 1, 1, topLeft);
    painter.fillRect(x, y, 1, h - 1, topLeft);
    painter.fillRect(x + w - 1, y, 1, h, bottomRight);
    painter.fillRect(x, y + h - 1, w, 1, bottomRight);
}

}  // namespace

CGfxOutBarCtrl::CGfxOutBarCtrl(QWidget* parent) : QFrame(parent)
{
    // The static edge the control is created with: one sunken pixel around the client rectangle.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setMouseTracking(true);
    setFont(vez::songFont(12));

    const QPalette& colours = palette();
    colors_.backColor = colours.color(QPalette::Dark);
    colors_.lineColor = colours.color(QPalette::Dark);
    colors_.windowColor = colours.color(QPalette::Base);
    colors_.faceColor = colours.color(QPalette::Button);
    colors_.lightColor = colours.color(QPalette::Midlight);
    colors_.highlightColor = colours.color(QPalette::Light);
    colors_.shadowColor = colours.color(QPalette::Dark);
    colors_.darkShadowColor = colours.color(QPalette::Shadow);

    hoverTimer_.setInterval(kHoverCheckMs);
    connect(&hoverTimer_, &QTimer::timeout, this, [this] { checkPointer(); });
    connect(&slideTimer_, &QTimer::timeout, this, [this] { slideStep(); });
}

CGfxOutBarCtrl::~CGfxOutBarCtrl() = default;

int CGfxOutBarCtrl::addFolder(const std::string& nameGbk, QWidget* child)
{
    finishSlide();
    if (child != nullptr) {
        if (child->parentWidget() != this)
            child->setParent(this);
        child->installEventFilter(this);
    }
    folders_.push_back({nameGbk, child});
    const int index = folderCount() - 1;
    // One more header at the bottom makes the inside smaller for every folder.
    placeChildren();
    if (child != nullptr)
        child->setVisible(index == selFolder_);
    update();
    return index;
}

const std::string& CGfxOutBarCtrl::folderName(int index) const
{
    static const std::string kNoName;
    if (index < 0 || index >= folderCount())
        return kNoName;
    return folders_[static_cast<std::size_t>(index)].name;
}

QWidget* CGfxOutBarCtrl::folderChild(int index) const
{
    if (index == -1)
        index = selFolder_;
    if (index < 0 || index >= folderCount())
        return nullptr;
    return folders_[static_cast<std::size_t>(index)].child;
}

void CGfxOutBarCtrl::setOpenFolder(int index)
{
    if (index < 0 || index >= folderCount())
        return;
    finishSlide();
    const int from = selFolder_;
    QWidget* oldChild = folderChild(from);
    const bool animate = index != from && slides() && animationDelay_ >= 0 && isVisible();

    QPixmap oldContent;
    if (animate && oldChild != nullptr && oldChild->isVisible())
        oldContent = oldChild->grab();
    if (oldChild != nullptr)
        oldChild->hide();

    selFolder_ = index;
    QWidget* newChild = folderChild(index);
    if (newChild != nullptr)
        newChild->setGeometry(insideRect());
    if (animate)
        startSlide(from, index, oldContent);
    else if (newChild != nullptr)
        newChild->show();

    emit folderChanged(index);
    update();
}

void CGfxOutBarCtrl::setSlide(bool on)
{
    flags_ = on ? (flags_ | kSlideFlag) : (flags_ & ~kSlideFlag);
}

QRect CGfxOutBarCtrl::headerRect(int index) const
{
    return outBarHeaderRect(contentsRect(), folderCount(), selFolder_, index);
}

QRect CGfxOutBarCtrl::insideRect() const
{
    return outBarInsideRect(contentsRect(), folderCount(), selFolder_);
}

int CGfxOutBarCtrl::hitTest(const QPoint& point) const
{
    return outBarHitTest(contentsRect(), folderCount(), selFolder_, point);
}

CGfxOutBarCtrl::HeaderLook CGfxOutBarCtrl::headerLook(int index) const
{
    // While a header is held down only that one changes its look: pressed with the pointer over it, plain
    // when the pointer is off it.
    if (pressedFolder_ >= 0)
        return index == pressedFolder_ && pressedOver_ ? HeaderLook::Pressed : HeaderLook::Normal;
    return index == hotFolder_ ? HeaderLook::Hot : HeaderLook::Normal;
}

void CGfxOutBarCtrl::placeChildren()
{
    const QRect inside = insideRect();
    for (const Folder& folder : folders_)
        if (folder.child != nullptr)
            folder.child->setGeometry(inside);
}

void CGfxOutBarCtrl::highlight(int index)
{
    if (index == hotFolder_)
        return;
    // A child of the bar that is not a folder's content (an editor over a header) keeps the headers as they
    // are while it has the keyboard focus.
    if (index >= 0 && focusInOtherChild())
        return;
    const int previous = hotFolder_;
    hotFolder_ = index;
    if (previous >= 0)
        update(headerRect(previous));
    if (index >= 0)
        update(headerRect(index));
}

void CGfxOutBarCtrl::checkPointer()
{
    const QPoint local = mapFromGlobal(QCursor::pos());
    const int over = contentsRect().contains(local) ? hitTest(local) : -1;
    if (over < 0) {
        highlight(-1);
        hoverTimer_.stop();
    }
}

bool CGfxOutBarCtrl::focusInOtherChild() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus == this || !isAncestorOf(focus))
        return false;
    // The folders' own content does not count: a tree that has the focus, as it has in the address book
    // from its first click on, would otherwise switch the highlight off for good.
    for (const Folder& folder : folders_)
        if (folder.child != nullptr && (folder.child == focus || folder.child->isAncestorOf(focus)))
            return false;
    return true;
}

void CGfxOutBarCtrl::startSlide(int from, int to, const QPixmap& oldContent)
{
    slide_ = outBarSlide(contentsRect(), folderCount(), from, to);
    slideSteps_ = outBarSlideSteps(slide_.distance);
    QWidget* newChild = folderChild(to);
    if (slideSteps_.empty()) {
        if (newChild != nullptr)
            newChild->show();
        return;
    }
    // The new content is drawn off screen once, at the place and size it will have, and moved as a picture.
    newContent_ = newChild != nullptr ? newChild->grab() : QPixmap();
    oldContent_ = oldContent;
    slideFrom_ = from;
    slideNext_ = 0;
    slideRemaining_ = slide_.distance;
    sliding_ = true;
    slideTimer_.start(animationDelay_);
}

void CGfxOutBarCtrl::slideStep()
{
    if (slideNext_ >= slideSteps_.size()) {
        finishSlide();
        return;
    }
    slideRemaining_ = slideSteps_[slideNext_++];
    update(slide_.area);
}

void CGfxOutBarCtrl::finishSlide()
{
    if (!sliding_)
        return;
    slideTimer_.stop();
    sliding_ = false;
    slideRemaining_ = 0;
    oldContent_ = QPixmap();
    newContent_ = QPixmap();
    if (QWidget* child = folderChild(selFolder_)) {
        child->setGeometry(insideRect());
        child->show();
    }
    update();
}

void CGfxOutBarCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(contentsRect(), colors_.backColor);
    if (sliding_) {
        paintSlide(painter);
    } else {
        for (int i = 0; i < folderCount(); ++i)
            paintHeader(painter, headerRect(i), i);
    }
    painter.setClipping(false);
    drawFrame(&painter);
}

void CGfxOutBarCtrl::paintHeader(QPainter& painter, const QRect& rect, int index) const
{
    painter.fillRect(rect, colors_.faceColor);
    switch (headerLook(index)) {
    case HeaderLook::Normal:
        draw3dRect(painter, rect, colors_.highlightColor, colors_.lineColor);
        break;
    case HeaderLook::Hot:
        draw3dRect(painter, rect, colors_.highlightColor, colors_.darkShadowColor);
        draw3dRect(painter, rect.adjusted(1, 1, -1, -1), colors_.lightColor, colors_.shadowColor);
        break;
    case HeaderLook::Pressed:
        draw3dRect(painter, rect, colors_.darkShadowColor, colors_.highlightColor);
        draw3dRect(painter, rect.adjusted(1, 1, -1, -1), colors_.lineColor, colors_.faceColor);
        break;
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, vez::toQt(folderName(index)));
}

void CGfxOutBarCtrl::paintSlide(QPainter& painter) const
{
    // The headers that stay are where the opened layout has them.
    for (int i = 0; i < folderCount(); ++i)
        if (i < slide_.firstMoving || i > slide_.lastMoving)
            paintHeader(painter, headerRect(i), i);

    // Between them: the old content where it was, and over it the travelling headers with the new content.
    painter.setClipRect(slide_.area);
    const QRect oldInside = outBarInsideRect(contentsRect(), folderCount(), slideFrom_);
    if (!oldContent_.isNull())
        painter.drawPixmap(oldInside.topLeft(), oldContent_);
    const int shift = outBarSlideShift(slide_, slideRemaining_);
    if (!newContent_.isNull())
        painter.drawPixmap(insideRect().topLeft() + QPoint(0, shift), newContent_);
    else
        painter.fillRect(insideRect().translated(0, shift), colors_.backColor);
    for (int i = slide_.firstMoving; i <= slide_.lastMoving; ++i)
        paintHeader(painter, headerRect(i).translated(0, shift), i);
}

void CGfxOutBarCtrl::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    finishSlide();
    placeChildren();
}

void CGfxOutBarCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const int over = hitTest(point);
    if (over >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();

    if (pressedFolder_ >= 0) {
        const bool onPressed = over == pressedFolder_;
        if (onPressed != pressedOver_) {
            pressedOver_ = onPressed;
            update(headerRect(pressedFolder_));
        }
        return;
    }
    highlight(over);
    if (over >= 0)
        hoverTimer_.start();
}

void CGfxOutBarCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    finishSlide();
    const int over = hitTest(event->position().toPoint());
    if (over < 0)
        return;
    // Qt holds the pointer for the widget that took the press until the button goes up: the capture.
    pressedFolder_ = over;
    pressedOver_ = true;
    update(headerRect(over));
}

void CGfxOutBarCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || pressedFolder_ < 0) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    update(headerRect(pressedFolder_));
    pressedFolder_ = -1;
    pressedOver_ = false;
    // The folder under the release point opens, whichever header took the press; the open one's own header
    // does nothing.
    const int target = hitTest(point);
    if (target >= 0 && target != selFolder_)
        setOpenFolder(target);
    // The headers may have moved under the pointer: highlight the one it is over now.
    if (hotFolder_ >= 0)
        update(headerRect(hotFolder_));
    hotFolder_ = -1;
    highlight(rect().contains(point) ? hitTest(point) : -1);
}

void CGfxOutBarCtrl::leaveEvent(QEvent* event)
{
    highlight(-1);
    hoverTimer_.stop();
    QFrame::leaveEvent(event);
}

bool CGfxOutBarCtrl::eventFilter(QObject* watched, QEvent* event)
{
    // The pointer went from a header onto the open folder's content: it is over no header any more.
    if (event->type() == QEvent::Enter)
        highlight(-1);
    return QFrame::eventFilter(watched, event);
}

}  // namespace vez
