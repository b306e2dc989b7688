#include "organizer/planner/todoeditrules.h"

#include "platform/core/gbktext.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace vez {

namespace {

// The full-width colon, in GBK.
constexpr char kFullWidthColon[] = "：";

// Where `part` begins in `text`, looking only at character starts, so that the second byte of one GBK
// character and the first of the next never pass for a third character.
std::size_t findText(std::string_view text, std::string_view part)
{
    for (std::size_t pos = 0; pos < text.size(); pos += gbkCharLength(text, pos)) {
        if (text.substr(pos).starts_with(part))
            return pos;
    }
    return std::string_view::npos;
}

bool containsText(std::string_view text, std::string_view part)
{
    return findText(text, part) != std::string_view::npos;
}

bool isBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// One "%d" of sscanf: blanks skipped, an optional sign, at least one digit. Consumes what it read.
bool scanNumber(std::string_view& text, int& value)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-')
            return false;
    }
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc())
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

bool scanLiteral(std::string_view& text, std::string_view literal)
{
    if (!text.starts_with(literal))
        return false;
    text.remove_prefix(literal.size());
    return true;
}

// Only decimal digits, as typed in the time field: no sign, no blanks inside.
std::optional<int> plainNumber(std::string_view text)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

OwnerKind ownerKindOfCaption(std::string_view caption)
{
    static constexpr std::array<std::pair<std::string_view, OwnerKind>, 7> kOwnerTexts = {{
        {"长期目标", OwnerKind::Goal},
        {"年计划", OwnerKind::Year},
        {"月计划", OwnerKind::Month},
        {"周计划", OwnerKind::Week},
        {"日计划", OwnerKind::Day},
        {"日  志", OwnerKind::Journal},
        {"通讯录", OwnerKind::Address},
    }};
    for (const auto& [text, kind] : kOwnerTexts) {
        if (containsText(caption, text))
            return kind;
    }
    return OwnerKind::Unknown;
}

std::optional<PlanListKind> panelOfOwnerKind(OwnerKind kind)
{
    switch (kind) {
    case OwnerKind::Goal:
        return PlanListKind::Goal;
    case OwnerKind::Year:
        return PlanListKind::Year;
    case OwnerKind::Month:
        return PlanListKind::Month;
    case OwnerKind::Week:
        return PlanListKind::Week;
    case OwnerKind::Day:
        return PlanListKind::Day;
    case OwnerKind::Journal:
        return PlanListKind::Journal;
    case OwnerKind::Address:
    case OwnerKind::Unknown:
        break;
    }
    return std::nullopt;
}

CaptionDate captionDate(std::string_view caption)
{
    CaptionDate date;
    const std::size_t dash = findText(caption, "-");
    std::string_view text = dash == std::string_view::npos ? std::string_view() : caption.substr(dash + 1);
    int parts = 0;
    if (containsText(text, "日"))
        parts = 3;
    else if (containsText(text, "月"))
        parts = 2;
    else if (containsText(text, "年"))
        parts = 1;
    const std::array<std::pair<int*, std::string_view>, 3> fields = {
        std::pair{&date.year, std::string_view("年")},
        std::pair{&date.month, std::string_view("月")},
        std::pair{&date.day, std::string_view("日")},
    };
    for (int i = 0; i < parts; ++i) {
        int value = 0;
        if (!scanNumber(text, value))
            break;
        *fields[static_cast<std::size_t>(i)].first = value;
        if (!scanLiteral(text, fields[static_cast<std::size_t>(i)].second))
            break;
    }
    return date;
}

StartTimeReading readStartTime(std::string_view text)
{
    text = trimBlanks(text);
    if (text.empty())
        return {true, std::nullopt};
    // Chinese input methods type the full-width colon "：" where ":" is meant; either joins the two numbers.
    std::size_t colon = findText(text, ":");
    std::size_t colonLength = 1;
    if (colon == std::string_view::npos) {
        colon = findText(text, kFullWidthColon);
        colonLength = std::string_view(kFullWidthColon).size();
    }
    if (colon == std::string_view::npos)
        return {};
    const std::optional<int> hour = plainNumber(text.substr(0, colon));
    const std::optional<int> minute = plainNumber(text.substr(colon + colonLength));
    if (!hour || !minute || *hour > 23 || *minute > 59)
        return {};
    return {true, StartTime{*hour, plannerMinute(*minute)}};
}

void setStartTime(ToDoItem& item, const std::optional<StartTime>& time)
{
    if (!time) {
        item.time.clear();
        return;
    }
    item.time.hour = time->hour;
    item.time.minute = time->minute;
}

}  // namespace vez
