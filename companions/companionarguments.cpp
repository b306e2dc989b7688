#include "companions/companionarguments.h"

#include "platform/gui/qttext.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace vez {

namespace {

// One "%d" of scanf: leading white space, an optional sign, at least one digit; clamped to an int.
bool scanInt(std::string_view text, std::size_t& pos, int& value)
{
    std::size_t at = pos;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
        return false;
    long long magnitude = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        magnitude = std::min<long long>(magnitude * 10 + (text[at] - '0'), 1LL + INT_MAX);
        ++at;
    }
    value = static_cast<int>(std::clamp<long long>(negative ? -magnitude : magnitude, INT_MIN, INT_MAX));
    pos = at;
    return true;
}

}  // namespace

CompanionArguments parseCompanionArguments(std::string_view parameter)
{
    CompanionArguments arguments;
    int fields[5] = {0, 0, 0, 0, 1};
    std::size_t pos = 0;
    int read = 0;
    for (; read < 5; ++read) {
        if (read > 0) {
            if (pos >= parameter.size() || parameter[pos] != ',')
                break;
            ++pos;
        }
        if (!scanInt(parameter, pos, fields[read]))
            break;
    }
    if (read >= 4) {
        const QRect rect(QPoint(fields[0], fields[1]), QPoint(fields[2] - 1, fields[3] - 1));
        if (fields[2] > fields[0] && fields[3] > fields[1])
            arguments.rect = rect;
    }
    arguments.panelSide = fields[4] == 0 ? PanelSide::Left : PanelSide::Right;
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
    return vez::companionPlacement(QRect(), screen, false).rect;
}

}  // namespace vez
