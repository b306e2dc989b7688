#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

#include <string>

class QPainter;

namespace vez {

// A piece of GBK text with its own font, colours and alignment: drawn on one line, or stacked one character
// per line. Not a window: its owner keeps it as a member, places it and draws it in its own paint handler.
class TextLabel {
public:
    // Alignment flags of `align`; in each group the first set flag, in this order, wins.
    enum Align : int {
        AlignLeft = 0x01,  // the anchor is the left edge
        AlignCenter = 0x02,
        AlignRight = 0x04,  // the anchor is the right edge
        AlignTop = 0x10,
        AlignVCenter = 0x20,
        AlignBottom = 0x80,
    };

    TextLabel();

    // (Re)creates the font object from fontHeight and fontWeight; call after changing either.
    void createFont();

    // Sets the anchor and the alignment, measures the text and moves `rect` so the anchor sits as `flags` say.
    void place(int x, int y, int flags);

    // Horizontal: the single-line extent of the text from rect's top-left (empty text: an empty rectangle).
    // Vertical: the widest character by the sum of the line advances, from (0, 0).
    QRect measure() const;

    void draw(QPainter& painter) const;

    // Makes the font afresh and narrows it as far as the text needs to take at most `width` pixels
    // (vez::fittedFont); place the label after it.
    void fitTo(int width);

    const QFont& font() const { return qfont_; }

    bool horizontal = true;
    bool transparent = true;
    QRect rect;
    std::string text;
    // The logical font: face "宋体"; height 0 is the device font's height; weight as GDI counts it.
    int fontHeight = 0;
    int fontWeight = 100;
    int anchorX = 0;
    int anchorY = 0;
    int align = 0;
    QColor labelText = Qt::black;
    QColor labelBack = Qt::white;

private:
    QFont qfont_;
};

// Where a rectangle of `size` goes so that (x, y) sits as the alignment flags say; an axis without a flag
// keeps its coordinate from `current`.
QRect placeRect(const QRect& current, const QSize& size, int x, int y, int flags);

// The advances of a vertical label: one per character, the text height, or half of it after a blank.
int verticalTextHeight(const std::string& text, int textHeight);

}  // namespace vez
