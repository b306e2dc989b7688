#include "desktop/companionplacement.h"

namespace vez {

QRect organizerRect(const QRect& screen, int panelWidth)
{
    return QRect(screen.left(), screen.top(), screen.width() - (panelWidth + 10), screen.height() - 25);
}

CompanionPlacement companionPlacement(const QRect& reference, const QRect& screen, bool panelVisible)
{
    if (!panelVisible) {
        const int right = screen.left() + screen.width();
        const int bottom = screen.top() + screen.height();
        return {QRect(right - kCompanionWidth, bottom - 268, kCompanionWidth, 240), PanelSide::Right};
    }
    // The half is measured from the screen's own left edge, so a second monitor right of the first splits
    // at its middle too.
    if (reference.left() < screen.left() + screen.width() / 2) {
        return {QRect(reference.left() + reference.width(), reference.top(), kCompanionWidth, reference.height()),
                PanelSide::Left};
    }
    return {QRect(reference.left() - kCompanionWidth, reference.top(), kCompanionWidth, reference.height()),
            PanelSide::Right};
}

QString rectArgument(const QRect& rect)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.left() + rect.width())
        .arg(rect.top() + rect.height());
}

QString placementArgument(const CompanionPlacement& placement)
{
    return rectArgument(placement.rect) + QStringLiteral(",%1").arg(static_cast<int>(placement.panelSide));
}

}  // namespace vez
