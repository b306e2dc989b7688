/*
 * Reads the companion command line into a rectangle, a panel side and a title, and turns the
 * rectangle, or its absence, into the window's geometry.
 */
#include "companions/companionarguments.h"

#include "platform/core/scanfields.h"
#include "platform/gui/qttext.h"

namespace vez {

CompanionArguments parseCompanionArguments(std::string_view parameter)
{
    CompanionArguments arguments;
    // The side field defaults to 1 so a command line of four numbers puts the panel on the right.
    int fields[5] = {0, 0, 0, 0, 1};
    int* const targets[] = {&fields[0], &fields[1], &fields[2], &fields[3], &fields[4]};
    std::size_t pos = 0;
    const int read = scanFields(parameter, pos, targets, ",,,,", 5);
    if (read >= 4) {
        // The edges are one past, and QRect's corner points are inclusive, hence the minus one:
        // 10,20,110,220 gives a 100 x 200 rectangle.
        const QRect rect(QPoint(fields[0], fields[1]), QPoint(fields[2] - 1, fields[3] - 1));
        if (fields[2] > fields[0] && fields[3] > fields[1])
            arguments.rect = rect;
    }
    arguments.panelSide = fields[4] == 0 ? PanelSide::Left : PanelSide::Right;
    // pos stops just after the fifth number, so the title needs a comma right there.
    if (read == 5 && pos < parameter.size() && parameter[pos] == ',')
        arguments.title = std::string(parameter.substr(pos + 1));
    return arguments;
}

std::string companionParameter(const QStringList& arguments)
{
    return vez::fromQt(arguments.mid(1).join(QLatin1Char(' ')));
}

QRect companionGeometry(const CompanionArguments& arguments, const QRect& screen)
{
    if (!arguments.rect.isEmpty())
        return arguments.rect;
    // No rectangle falls back to the hidden-panel placement on `screen`.
    return vez::companionPlacement(QRect(), screen, false).rect;
}

}  // namespace vez
