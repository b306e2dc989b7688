#pragma once

#include "widgets/outbarlayout.h"

#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <cstddef>
#include <string>
#include <vector>

namespace vez {

// The outlook bar: named folders stacked like drawers. Every folder has a button-like header; the open
// folder shows its content, a child widget, between the headers above it and the headers below it, and a
// click on another header slides that folder open. The address book and the dates panel hold their two trees
// in one (two folders, one tree each).
//
// The content widgets are the caller's: created with the bar as parent (addFolder adopts one that is not),
// they belong to the bar as Qt children, and the bar places, shows and hides them. A content widget that is
// deleted leaves its folder empty.
class CGfxOutBarCtrl : public QFrame {
    Q_OBJECT

public:
    // The colours of the headers, read from the palette when the bar is made, as the original read the
    // system's colours: `lineColor` (and the background behind a folder without content) is the
    // darkest neutral the palette offers, standing in for the desktop colour.
    struct Colors {
        QColor backColor;
        QColor lineColor;
        QColor windowColor;
        QColor faceColor;
        QColor lightColor;
        QColor highlightColor;
        QColor shadowColor;
        QColor darkShadowColor;
    };

    // How a header is drawn.
    enum class HeaderLook { Normal, Hot, Pressed };

    // Style bit that turns the slide on; the bar starts with all of kDefaultFlags, the slide included.
    static constexpr int kSlideFlag = 0x100;
    static constexpr int kDefaultFlags = 0x3FC;
    static constexpr int kAnimationDelayMs = 10;
    // How often the bar looks whether the pointer is still over the highlighted header.
    static constexpr int kHoverCheckMs = 100;

    explicit CGfxOutBarCtrl(QWidget* parent = nullptr);
    ~CGfxOutBarCtrl() override;

    // Appends a folder named `nameGbk` whose content is `child` (may be null); returns its index. The
    // content is placed in the inside rectangle, shown when its folder is open and hidden otherwise.
    int addFolder(const std::string& nameGbk, QWidget* child);

    int folderCount() const { return static_cast<int>(folders_.size()); }
    int openFolder() const { return selFolder_; }
    // The folder's name; empty for an index out of range.
    const std::string& folderName(int index) const;
    // The content of folder `index`; -1 means the open folder. Null out of range or without content.
    QWidget* folderChild(int index) const;

    // Opens folder `index` (out of range: nothing happens): the open folder's content is hidden, the new one
    // placed in the inside rectangle and shown, and folderChanged reports the index, also when the folder
    // was open already. With the slide on and the bar on screen, a new folder slides open: the index is
    // the open one and the signal sent at once, while the content is shown when the slide ends.
    void setOpenFolder(int index);

    // Turns the slide on or off (kSlideFlag of flags()).
    void setSlide(bool on);
    bool slides() const { return (flags_ & kSlideFlag) != 0; }
    int flags() const { return flags_; }
    void setFlags(int flags) { flags_ = flags; }
    // Milliseconds between two frames of the slide; below 0 turns the slide off.
    void setAnimationDelay(int ms) { animationDelay_ = ms; }
    int animationDelay() const { return animationDelay_; }
    // Whether a slide is under way, and the distance its frame on screen still has to travel.
    bool isSliding() const { return sliding_; }
    int slideRemaining() const { return slideRemaining_; }

    // The header geometry of the current state, in the bar's coordinates.
    QRect headerRect(int index) const;
    QRect insideRect() const;
    int hitTest(const QPoint& point) const;

    // The header under the pointer (-1 for none), the header being pressed (-1 for none) and how each
    // header is drawn now.
    int hotFolder() const { return hotFolder_; }
    int pressedFolder() const { return pressedFolder_; }
    HeaderLook headerLook(int index) const;
    const Colors& colors() const { return colors_; }

signals:
    // A folder was opened (setOpenFolder), by a click or by the program.
    void folderChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Folder {
        std::string name;
        QPointer<QWidget> child;
    };

    void placeChildren();
    void highlight(int index);
    void checkPointer();
    bool focusInOtherChild() const;
    void startSlide(int from, int to, const QPixmap& oldContent);
    void slideStep();
    void finishSlide();
    void paintHeader(QPainter& painter, const QRect& rect, int index) const;
    void paintSlide(QPainter& painter) const;

    Colors colors_;
    int flags_ = kDefaultFlags;
    std::vector<Folder> folders_;
    int selFolder_ = 0;
    int hotFolder_ = -1;
    int animationDelay_ = kAnimationDelayMs;

    // The press on a header: the header, and whether the pointer is over it (drawn pressed) or off it.
    int pressedFolder_ = -1;
    bool pressedOver_ = false;

    QTimer hoverTimer_;

    // The slide under way: its geometry, the frames still to show, the one on screen, and the pictures of
    // the old and the new content.
    bool sliding_ = false;
    int slideFrom_ = 0;
    OutBarSlide slide_;
    std::vector<int> slideSteps_;
    std::size_t slideNext_ = 0;
    int slideRemaining_ = 0;
    QPixmap oldContent_;
    QPixmap newContent_;
    QTimer slideTimer_;
};

}  // namespace vez
