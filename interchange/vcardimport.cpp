/*
 * Reads vCard text into contacts and organizations. readVCardText strips a byte order mark,
 * unfolds the physical lines into logical ones and walks them while counting BEGIN/END depth.
 * Lines of each outermost card are parsed into Property records, and at the card's END a fresh
 * CardReader turns them into one record added to the result. The reader makes two passes: the
 * first gathers the version, kind, labels and name lines to choose between contact and
 * organization; the second routes each property to an entry, a group title, a day, the type or the
 * memo. Values are converted by one GB18030 converter shared by the whole file. Structural faults
 * refuse the whole file with a message naming the physical line.
 */
#include "calendar/daynumber.h"
#include "interchange/vcard.h"
#include "interchange/vcardfields.h"
#include "platform/core/gbktext.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vez {

namespace {

// A card inside a card is a version 2.1 AGENT (the assistant's card); chains of them deeper than this are
// taken for an attack, not an address book.
constexpr int kMaxNesting = 8;
// Nested groups deeper than this are not rebuilt from a card (each entry walks the chain).
constexpr int kMaxGroupLevel = 64;

// Refusals: any one stops the read, and the result then holds only the message, not the cards read
// before it.
constexpr char kNotVCard[] = "这不是vCard名片文件：它不以BEGIN:VCARD开始。";
constexpr char kNoEnd[] = "名片文件不完整：最后一张名片缺少END:VCARD。";
constexpr char kTooDeep[] = "名片文件嵌套过深（名片中的名片超过8层），不予读入。";

// What the summary calls the things a card holds that the address book has no place for.
constexpr char kLeftPhoto[] = "照片";
constexpr char kLeftLogo[] = "标志";
constexpr char kLeftSound[] = "声音";
constexpr char kLeftKey[] = "密钥";
constexpr char kLeftGeo[] = "地理位置";
constexpr char kLeftTimeZone[] = "时区";
constexpr char kLeftAgent[] = "代理人名片";
constexpr char kLeftLabel[] = "地址标签";
constexpr char kLeftOther[] = "其他属性";
// Counted once for each card dropped because it has no FN, no N and no company name.
constexpr char kLeftNameless[] = "无姓名的名片";
constexpr char kLeftBadDate[] = "无效日期";
constexpr char kLeftYearless[] = "无年份的日期";
constexpr char kLeftDeepGroup[] = "过深的分组";
constexpr char kLeftOrganizationDay[] = "组织的纪念日";
constexpr char kLeftCharset[] = "未知字符集的属性";

std::string lineMessage(std::size_t line, const char* what)
{
    return "第" + std::to_string(line) + "行" + what;
}

// Changes ASCII letters only, so the bytes of multi-byte UTF-8 characters pass through unchanged.
char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperText(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = upper(c);
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i]))
            return false;
    }
    return true;
}

// Only space and tab count as blanks; line breaks are already split off by unfoldedLines.
std::string_view trimmedBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Character set conversion with one converter for the whole file (opening one per value costs more than the
// conversion itself).
class Converter {
public:
    // iconv_open returns (iconv_t)-1 on failure, which ok() tests. The destructor closes only a
    // descriptor that was really opened.
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Nothing when the input is not in the converter's source encoding.
    std::optional<std::string> convert(std::string_view input)
    {
        // The output starts at twice the input size plus 8 bytes and doubles on E2BIG, keeping the
        // bytes already written. Any other failure, such as an invalid or cut-off sequence, gives
        // nothing. Empty input returns an empty string without calling iconv.
        std::string out;
        if (input.empty())
            return out;
        out.resize(input.size() * 2 + 8);
        // iconv's parameter is char**, but it only reads through this pointer.
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* dst = out.data();
        std::size_t outLeft = out.size();
        // Resets the shift state so that a value left unfinished by an earlier call cannot affect
        // this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            // Any return other than (size_t)-1 means all the input was consumed.
            if (iconv(cd_, &in, &inLeft, &dst, &outLeft) != static_cast<std::size_t>(-1))
                break;
            if (errno != E2BIG)
                return std::nullopt;
            const std::size_t used = out.size() - outLeft;
            out.resize(out.size() * 2);
            dst = out.data() + used;
            outLeft = out.size() - used;
        }
        // Drops the unused room at the end of the buffer.
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t cd_;
};

struct Parameter {
    std::string name;   // upper case
    std::string value;  // unquoted; the values of a list joined by commas
};

struct Property {
    std::string group;  // "item1" of item1.TEL, upper case
    std::string name;   // upper case
    std::vector<Parameter> parameters;
    std::vector<std::string> types;  // upper case, from TYPE= and the bare parameters of version 2.1
    std::string value;               // UTF-8, quoted-printable decoded
    std::size_t line = 0;

    // Returns the first parameter with this name. The name must be upper case, as parseProperty
    // stores it; nullptr means the parameter is absent.
    const std::string* parameter(std::string_view parameterName) const
    {
        for (const Parameter& parameter : parameters) {
            if (parameter.name == parameterName)
                return &parameter.value;
        }
        return nullptr;
    }
};

struct LogicalLine {
    std::string text;
    std::size_t line = 0;  // the physical line it starts on, from 1
};

// Looks only before the first colon, in any case, so both ENCODING=QUOTED-PRINTABLE and version
// 2.1's bare word count.
bool isQuotedPrintableLine(std::string_view text)
{
    const std::size_t colon = text.find(':');
    const std::string head = upperText(text.substr(0, colon));
    return head.find("QUOTED-PRINTABLE") != std::string::npos;
}

// The text split into lines (CR LF, LF or CR) and unfolded: a line that begins with a blank continues the one
// before it; a quoted-printable value that ends with '=' continues on the next line (version 2.1's soft break).
// Blank lines end a line and are dropped. Nothing when a continuation has no line to continue.
std::optional<std::vector<LogicalLine>> unfoldedLines(std::string_view text, std::size_t& badLine)
{
    std::vector<LogicalLine> lines;
    bool open = false;             // whether the last logical line may still be continued
    bool quotedPrintable = false;  // whether its parameters (on its first physical line) say quoted-printable
    std::size_t number = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // CR, LF and CR LF each end a physical line. CR LF counts as one break, so the numbers
        // match the lines an editor shows.
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view physical = text.substr(pos, end - pos);
        ++number;
        pos = end;
        if (pos < text.size())
            pos += text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
        // An empty line closes the logical line; a blank-started line after it is refused unless
        // it holds only blanks.
        if (physical.empty()) {
            open = false;
            continue;
        }
        // A folded continuation: exactly one leading blank is removed and the rest is appended
        // with no separator.
        if (physical.front() == ' ' || physical.front() == '\t') {
            if (!open) {
                if (trimmedBlanks(physical).empty())
                    continue;
                badLine = number;
                return std::nullopt;
            }
            lines.back().text.append(physical.substr(1));
            continue;
        }
        // A quoted-printable soft break drops the trailing '=' and joins the next physical line
        // whole, even one that looks like a new property. back() is safe because each pushed line
        // is non-empty.
        if (open && quotedPrintable && lines.back().text.back() == '=') {
            lines.back().text.pop_back();
            lines.back().text.append(physical);
            continue;
        }
        lines.push_back({std::string(physical), number});
        open = true;
        // Decided from the first physical line only; a parameter that arrives on a continuation
        // line is not seen here.
        quotedPrintable = isQuotedPrintableLine(physical);
    }
    return lines;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "=" followed by two hex digits becomes one byte, so "=3D" gives "=". Anything else, including a
// lone "=" or one too near the end, is copied as it is.
std::string quotedPrintableDecoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// NoColon, Quote and Utf8 refuse the file. Charset only drops the one property and counts it as
// left out.
enum class LineFault { None, NoColon, Quote, Utf8, Charset };

// One content line: [group.]name *(;parameter) : value. Parameters come as TYPE=A,B (3.0), bare A (2.1) and
// TYPE="a,b" (4.0).
LineFault parseProperty(const LogicalLine& line, Property& property)
{
    const std::string_view text = line.text;
    property.line = line.line;
    // The name ends at the first ';' or ':'; a line with neither has no value at all.
    std::size_t pos = text.find_first_of(";:");
    if (pos == std::string_view::npos)
        return LineFault::NoColon;
    std::string_view name = text.substr(0, pos);
    // The group is what comes before the last dot of the name: item1.TEL gives group ITEM1 and
    // name TEL.
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) {
        property.group = upperText(name.substr(0, dot));
        name.remove_prefix(dot + 1);
    }
    property.name = upperText(trimmedBlanks(name));
    // Each pass reads one parameter. The NoColon returns below keep pos inside the text whenever
    // text[pos] is read.
    while (text[pos] == ';') {
        ++pos;
        const std::size_t nameEnd = text.find_first_of("=;:", pos);
        if (nameEnd == std::string_view::npos)
            return LineFault::NoColon;
        Parameter parameter;
        parameter.name = upperText(trimmedBlanks(text.substr(pos, nameEnd - pos)));
        pos = nameEnd;
        if (text[pos] == '=') {
            ++pos;
            for (bool first = true;; first = false) {
                if (!first)
                    parameter.value += ',';
                // A quoted value is taken up to the next quote, commas and colons included, with
                // no escapes inside it.
                if (pos < text.size() && text[pos] == '"') {
                    const std::size_t close = text.find('"', pos + 1);
                    if (close == std::string_view::npos)
                        return LineFault::Quote;
                    parameter.value.append(text.substr(pos + 1, close - pos - 1));
                    pos = close + 1;
                } else {
                    const std::size_t end = text.find_first_of(",;:", pos);
                    if (end == std::string_view::npos)
                        return LineFault::NoColon;
                    parameter.value.append(text.substr(pos, end - pos));
                    pos = end;
                }
                if (pos >= text.size())
                    return LineFault::NoColon;
                // A comma continues the list: TYPE=home,"cell" gives the value "home,cell". A
                // repeated TYPE parameter instead adds a second Parameter.
                if (text[pos] != ',')
                    break;
                ++pos;
            }
        } else if (!parameter.name.empty()) {
            // Version 2.1: a bare word is a type, or the encoding.
            const std::string word = parameter.name;
            // So TEL;HOME;VOICE:... gives two TYPE parameters, and TEL;QUOTED-PRINTABLE:... gives
            // ENCODING.
            if (word == "QUOTED-PRINTABLE" || word == "BASE64" || word == "8BIT" || word == "7BIT") {
                parameter.name = "ENCODING";
                parameter.value = word;
            } else {
                parameter.name = "TYPE";
                parameter.value = word;
            }
        }
        // Types from every TYPE parameter collect into one upper-case list.
        if (parameter.name == "TYPE") {
            for (std::string& type : typeList(parameter.value))
                property.types.push_back(std::move(type));
        }
        if (pos >= text.size())
            return LineFault::NoColon;
        property.parameters.push_back(std::move(parameter));
    }
    if (pos >= text.size() || text[pos] != ':')
        return LineFault::NoColon;
    // Only the name and parameters must be UTF-8 here. The value is checked after decoding, since
    // quoted-printable or another charset may change its bytes.
    if (!isValidUtf8(text.substr(0, pos)))
        return LineFault::Utf8;
    std::string value(text.substr(pos + 1));
    const std::string* encoding = property.parameter("ENCODING");
    // Quoted-printable is decoded before the charset is applied, because the charset describes the
    // decoded bytes.
    if (encoding && equalsNoCase(*encoding, "QUOTED-PRINTABLE"))
        value = quotedPrintableDecoded(value);
    const std::string* charset = property.parameter("CHARSET");
    // Any charset other than UTF-8 or US-ASCII goes to iconv under its upper-cased name. An
    // unknown name drops the property, while bytes that fail to convert refuse the file.
    if (charset && !equalsNoCase(*charset, "UTF-8") && !equalsNoCase(*charset, "US-ASCII")) {
        Converter toUtf8("UTF-8", upperText(*charset).c_str());
        if (!toUtf8.ok())
            return LineFault::Charset;
        std::optional<std::string> converted = toUtf8.convert(value);
        if (!converted)
            return LineFault::Utf8;
        value = std::move(*converted);
    }
    if (!isValidUtf8(value))
        return LineFault::Utf8;
    property.value = std::move(value);
    return LineFault::None;
}

// Unescaping. Version 3.0 and 4.0 escape backslash, comma, semicolon and line breaks (\n, \N); ours also \r.
// Version 2.1 escapes only the semicolon and keeps every other backslash.
struct Unescaping {
    // version21 selects 2.1 rules. memoLines turns each line break into CR LF, as the organizer's
    // memos store them.
    bool version21 = false;
    bool memoLines = false;  // a line break becomes CR LF, as the organizer's memos have them
};

// A trailing lone backslash is kept. In 3.0 and 4.0 mode an unknown escape such as \t keeps both
// characters, and \: is accepted as well. For example, "a\,b\nc" gives "a,b", a line feed and "c",
// or a CR LF in its place with memoLines.
std::string unescaped(std::string_view text, Unescaping how)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const char next = text[i + 1];
        if (how.version21) {
            if (next == ';') {
                out += ';';
                ++i;
            } else {
                out += c;
            }
            continue;
        }
        ++i;
        switch (next) {
        case 'n':
        case 'N':
            out += how.memoLines ? "\r\n" : "\n";
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
        case ',':
        case ';':
        case ':':
            out += next;
            break;
        default:
            out += '\\';
            out += next;
        }
    }
    return out;
}

// The components of a structured value (N, ADR, ORG), split at the unescaped semicolons, still escaped.
std::vector<std::string_view> components(std::string_view text)
{
    // A backslash skips the next character, so \; stays inside a component; unescaping is left to
    // the caller. "王;小明;;;" gives five parts, the last three empty, and a text without ';' gives
    // one part.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == ';') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The values of a list (CATEGORIES, NICKNAME), split at the unescaped commas, still escaped.
std::vector<std::string_view> listValues(std::string_view text, bool version21)
{
    // Version 2.1 does not escape commas, so its whole value is one item.
    if (version21)
        return {text};
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == ',') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Our parameter values: the caret escapes of RFC 6868 and ^r.
std::string caretDecoded(std::string_view text)
{
    // Undoes the writer's parameter quoting. A caret before any other character, or at the end, is
    // kept as it is.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '^' && i + 1 < text.size()) {
            const char next = text[i + 1];
            const char* replacement = next == '^'    ? "^"
                                      : next == '\'' ? "\""
                                      : next == 'n'  ? "\n"
                                      : next == 'r'  ? "\r"
                                                     : nullptr;
            if (replacement) {
                out += replacement;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The whole text must be a decimal int, with an optional minus sign and no blanks or plus sign. An
// absent parameter, a value out of int range or trailing text gives nothing.
std::optional<int> numberOf(const std::string* text)
{
    if (!text)
        return std::nullopt;
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// A label wrapped in _$!< and >!$_ is a writer's built-in name rather than the user's words, so
// the default tag is used instead. Eight bytes at least, so the two markers cannot overlap.
bool isAppleStandardLabel(std::string_view label)
{
    return label.size() >= 8 && label.substr(0, 4) == "_$!<" && label.substr(label.size() - 4) == ">!$_";
}

// Properties that describe the card itself rather than the person: nothing of the person is lost without them.
bool isCardBookkeeping(std::string_view name)
{
    // Skipped without a trace in the second pass, so these names are not counted as left out.
    constexpr std::string_view kNames[] = {"VERSION",
                                           "PRODID",
                                           "UID",
                                           "REV",
                                           "SORT-STRING",
                                           "X-ABUID",
                                           "X-ABSHOWAS",
                                           "KIND",
                                           "X-VEZ-KIND",
                                           "X-ABLABEL",
                                           "NAME",
                                           "SOURCE",
                                           "CLIENTPIDMAP",
                                           "MAILER",
                                           "X-PHONETIC-FIRST-NAME",
                                           "X-PHONETIC-LAST-NAME"};
    for (const std::string_view known : kNames) {
        if (name == known)
            return true;
    }
    return false;
}

// The word the summary counts a property under when the card has no place for it.
const char* leftOutNameOf(std::string_view name)
{
    if (name == "PHOTO")
        return kLeftPhoto;
    if (name == "LOGO")
        return kLeftLogo;
    if (name == "SOUND")
        return kLeftSound;
    if (name == "KEY")
        return kLeftKey;
    if (name == "GEO")
        return kLeftGeo;
    if (name == "TZ")
        return kLeftTimeZone;
    if (name == "AGENT")
        return kLeftAgent;
    if (name == "LABEL")
        return kLeftLabel;
    return kLeftOther;
}

// Names routed to readEntry. Every name entryPropertyOf can return is here, so the writer's own
// entry lines are never counted as left out.
bool isEntryProperty(std::string_view name)
{
    constexpr std::string_view kNames[] = {
        "TEL",      "EMAIL", "URL",        "ADR",   "TITLE", "ROLE",     "ORG",     "NICKNAME",         "GENDER",
        "X-GENDER", "X-QQ",  "X-MSN",      "X-ICQ", "X-AIM", "X-JABBER", "X-SKYPE", "X-SKYPE-USERNAME", "X-GOOGLE-TALK",
        "X-YAHOO",  "IMPP",  "X-VEZ-ENTRY"};
    for (const std::string_view known : kNames) {
        if (name == known)
            return true;
    }
    return false;
}

struct CardDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

enum class DateFault { None, Bad, NoYear };

// BDAY and ANNIVERSARY: 1975-03-04, 19750304, with or without a time after T; --0304 and --03-04 have no year.
DateFault readCardDate(std::string_view text, CardDate& date)
{
    text = trimmedBlanks(text);
    if (const std::size_t t = text.find('T'); t != std::string_view::npos)
        text = text.substr(0, t);
    if (text.substr(0, 2) == "--")
        return DateFault::NoYear;
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c != '-')
            return DateFault::Bad;
    }
    if (digits.size() != 8)
        return DateFault::Bad;
    date.year = std::stoi(digits.substr(0, 4));
    date.month = std::stoi(digits.substr(4, 2));
    date.day = std::stoi(digits.substr(6, 2));
    if (date.year < 1 || date.day < 1 || date.day > gregorianMonthDays(date.year, date.month))
        return DateFault::Bad;
    return DateFault::None;
}

// Reads one card into one record. Its fields hold state for that card alone (version, own flag,
// labels, positions), so readVCardText makes a new reader for each card.
class CardReader {
public:
    CardReader(ForeignRead& result, Converter& toGbk) : result_(result), toGbk_(toGbk) {}

    void read(const std::vector<Property>& properties);

private:
    // A value that fails conversion becomes empty rather than an error.
    std::string gbk(std::string_view utf8) { return toGbk_.convert(utf8).value_or(std::string()); }
    std::string text(const Property& property, bool memoLines = false)
    {
        return gbk(unescaped(property.value, {version21_, memoLines}));
    }
    std::string joinedComponents(const Property& property, std::initializer_list<std::size_t> which,
                                 std::string_view separator);
    // Finds the group of the record being built by its code. Returns nullptr for an unknown code,
    // including a code of the other kind, such as PERSONAL on an organization.
    ContactGroup* topGroup(std::string_view code);
    // Level 0 is the top group itself; missing subgroups down to the level are created empty. top
    // must not be null.
    ContactGroup* groupAt(ContactGroup* top, int level);
    void readEntry(const Property& property);
    void readSubgroup(const Property& property);
    void readDay(const Property& property);
    std::string nameFromN(const Property& property);
    // A line without a place goes after those with one.
    long long positionOf(const void* record) const
    {
        // Keyed by the address of the entry or day itself, which stays the same while stable_sort
        // moves the unique_ptrs.
        const auto found = positions_.find(record);
        return found != positions_.end() ? found->second : std::numeric_limits<long long>::max();
    }

    ForeignRead& result_;
    Converter& toGbk_;
    bool version21_ = false;
    // Set when the card carries X-VEZ-KIND, the writer's own mark. Empty values are then kept,
    // GENDER and "tel:" are left as they are, and no 邮编 is added from ADR.
    bool own_ = false;
    // Decided in read before the second pass, because defaultEntryPlace answers differently for
    // each kind.
    CardKind kind_ = CardKind::Contact;
    std::map<std::string, std::string> labels_;  // item group → its X-ABLabel, for custom labels
    // The places the lines of mixed lists give (X-VEZ-POS), to put them back in order whatever order the
    // card's writer chose.
    std::map<const void*, int> positions_;
    // Only groups that received at least one X-VEZ-POS are sorted again.
    std::set<ContactGroup*> positionedGroups_;
    // Only one of these two is set for a card; topGroup chooses its table by whether contact_ is
    // set.
    std::unique_ptr<ContactEntry> contact_;
    std::unique_ptr<OrganizationEntry> organization_;
};

// Takes the listed components in that order, unescapes each, skips empty ones, joins them with the
// separator and converts the result. An ADR of ";;S;C;;P;N" read with {0,1,2,3,4,6} gives "S C N";
// the writer's own ";;street;;;code;" gives just the street.
std::string CardReader::joinedComponents(const Property& property, std::initializer_list<std::size_t> which,
                                         std::string_view separator)
{
    const std::vector<std::string_view> parts = components(property.value);
    std::string joined;
    for (const std::size_t i : which) {
        if (i >= parts.size())
            continue;
        const std::string part = unescaped(parts[i], {version21_, false});
        if (part.empty())
            continue;
        if (!joined.empty())
            joined += separator;
        joined += part;
    }
    return gbk(joined);
}

ContactGroup* CardReader::topGroup(std::string_view code)
{
    if (contact_) {
        for (const auto& slot : kContactCardGroups) {
            if (slot.code == code)
                return &(*contact_.*slot.group);
        }
    } else {
        for (const auto& slot : kOrganizationCardGroups) {
            if (slot.code == code)
                return &(*organization_.*slot.group);
        }
    }
    return nullptr;
}

ContactGroup* CardReader::groupAt(ContactGroup* top, int level)
{
    ContactGroup* group = top;
    for (int i = 0; i < level; ++i) {
        if (!group->sub)
            group->sub = std::make_unique<ContactGroup>();
        group = group->sub.get();
    }
    return group;
}

void CardReader::readEntry(const Property& property)
{
    // The default place comes from the property name and its TYPE values alone.
    const std::optional<EntryPlace> place = defaultEntryPlace(kind_, property.name, property.types);
    ContactGroup* top = nullptr;
    // An explicit X-VEZ-GROUP comes first; an unknown code falls back to the default place.
    if (const std::string* code = property.parameter("X-VEZ-GROUP"))
        top = topGroup(*code);
    if (!top && place)
        top = topGroup(place->group);
    if (!top) {
        result_.leaveOut(kLeftOther);
        return;
    }
    // A missing X-VEZ-LEVEL means the top group; a negative level or one above 64 drops the line.
    const int level = numberOf(property.parameter("X-VEZ-LEVEL")).value_or(0);
    if (level < 0 || level > kMaxGroupLevel) {
        result_.leaveOut(kLeftDeepGroup);
        return;
    }
    std::string tag;
    // Tag precedence: X-VEZ-TAG, then the user's own label of the item group, then the default
    // tag, and otherwise empty.
    if (const std::string* given = property.parameter("X-VEZ-TAG")) {
        tag = gbk(caretDecoded(*given));
    } else if (const auto label = labels_.find(property.group);
               !property.group.empty() && label != labels_.end() && !isAppleStandardLabel(label->second)) {
        tag = gbk(unescaped(label->second, {version21_, false}));
    } else if (place) {
        tag = std::string(place->tag);
    }

    std::string value;
    std::string postalCode;
    // ADR keeps every component but the postal code (index 5), which becomes a 邮编 entry below.
    if (property.name == "ADR") {
        value = joinedComponents(property, {0, 1, 2, 3, 4, 6}, " ");
        postalCode = joinedComponents(property, {5}, " ");
    } else if (property.name == "ORG") {
        value = joinedComponents(property, {0, 1, 2, 3, 4, 5, 6, 7}, " ");
    } else if (property.name == "GENDER" && !own_) {
        value = joinedComponents(property, {0, 1}, " ");
        if (value == "M")
            value = "男";
        else if (value == "F")
            value = "女";
    } else {
        value = text(property);
        // Strips the "tel:" prefix that a URI-valued phone number carries on foreign cards.
        if (property.name == "TEL" && !own_ && equalsNoCase(std::string_view(value).substr(0, 4), "tel:"))
            value.erase(0, 4);
    }
    // Empty values from other programs are dropped. The writer's own are kept so that an empty
    // entry survives a round trip.
    if (!own_ && value.empty())
        return;
    // The group is made only now, so a dropped empty value creates no subgroup.
    ContactGroup* group = groupAt(top, level);
    group->entries.push_back(std::make_unique<TagValue>(std::move(tag), value));
    if (const auto position = numberOf(property.parameter("X-VEZ-POS"))) {
        positions_[group->entries.back().get()] = *position;
        positionedGroups_.insert(group);
    }
    // Our own cards keep the postal code as an entry of its own; another program's address brings it along.
    if (!own_ && !postalCode.empty()) {
        // Skips the code when the group already has a 邮编 or 邮政编码 with the same value, so two
        // addresses sharing one code add it once.
        for (const auto& entry : group->entries) {
            if (isPostalCodeTag(entry->tag) && entry->value == postalCode)
                return;
        }
        group->entries.push_back(std::make_unique<TagValue>("邮编", postalCode));
    }
}

// Sets the title of a subgroup (level 1 or deeper) that the writer emitted as X-VEZ-SUBGROUP. A
// missing or unknown group counts as another property, and a bad level as a deep group.
void CardReader::readSubgroup(const Property& property)
{
    const std::string* code = property.parameter("X-VEZ-GROUP");
    ContactGroup* top = code ? topGroup(*code) : nullptr;
    const int level = numberOf(property.parameter("X-VEZ-LEVEL")).value_or(0);
    if (!top || level < 1 || level > kMaxGroupLevel) {
        result_.leaveOut(top ? kLeftDeepGroup : kLeftOther);
        return;
    }
    groupAt(top, level)->type = text(property);
}

void CardReader::readDay(const Property& property)
{
    // Organizations have no important days.
    if (!contact_) {
        result_.leaveOut(kLeftOrganizationDay);
        return;
    }
    auto day = std::make_unique<ImportantDayItem>();
    // The writer's own day line carries its date and frequency as parameters and its description
    // as the value. The date text is the one storedDateText wrote.
    if (property.name == "X-VEZ-DAY") {
        day->description = text(property);
        if (const std::string* date = property.parameter("X-VEZ-DATE"))
            day->time.FromText(*date);
        if (const auto frequency = numberOf(property.parameter("X-VEZ-FREQUENCY")))
            day->frequence = static_cast<ImportantDayItem::Frequency>(*frequency);
    } else {
        // BDAY and the anniversary properties carry a date without a time; one that has no year or
        // is invalid is counted and dropped.
        CardDate date;
        const DateFault fault = readCardDate(property.value, date);
        if (fault != DateFault::None) {
            result_.leaveOut(fault == DateFault::NoYear ? kLeftYearless : kLeftBadDate);
            return;
        }
        day->time = DateTimeValue(date.year, date.month, date.day);
        // Description precedence: the writer's X-VEZ-DESCRIPTION, then the user's own label, then
        // 生日 for BDAY and 纪念日 for the other properties.
        if (const std::string* description = property.parameter("X-VEZ-DESCRIPTION")) {
            day->description = gbk(caretDecoded(*description));
        } else if (const auto label = labels_.find(property.group);
                   !property.group.empty() && label != labels_.end() && !isAppleStandardLabel(label->second)) {
            day->description = gbk(unescaped(label->second, {version21_, false}));
        } else {
            day->description = property.name == "BDAY" ? std::string(kBirthdayDescription) : std::string("纪念日");
        }
    }
    // Alert details are read the same way for both kinds of day line, with 0 when a parameter is
    // absent or not a number.
    day->alert = numberOf(property.parameter("X-VEZ-ALERT")).value_or(0);
    if (const std::string* alertTime = property.parameter("X-VEZ-ALERTTIME"))
        day->alertTime.FromText(*alertTime);
    day->type = numberOf(property.parameter("X-VEZ-DAYTYPE")).value_or(0);
    // Days without X-VEZ-POS sort after the positioned ones.
    if (const auto position = numberOf(property.parameter("X-VEZ-POS")))
        positions_[day.get()] = *position;
    contact_->importantDays.push_back(std::move(day));
}

// When family or given name has any byte of 0x80 or above, they are joined family first with no
// space, so 王 and 小明 give 王小明; prefix and suffix are dropped. Otherwise the name is written in
// Western order with single spaces: "F;G;A;P;S" gives "P G A F S".
std::string CardReader::nameFromN(const Property& property)
{
    const std::vector<std::string_view> parts = components(property.value);
    const auto part = [&](std::size_t i) {
        return i < parts.size() ? unescaped(parts[i], {version21_, false}) : std::string();
    };
    const std::string family = part(0);
    const std::string given = part(1);
    const auto nonAscii = [](const std::string& s) {
        for (const char c : s) {
            if (static_cast<unsigned char>(c) >= 0x80)
                return true;
        }
        return false;
    };
    if (nonAscii(family) || nonAscii(given))
        return gbk(family + given);
    // A Latin name reads in the Western order: prefix, given, additional, family, suffix.
    std::string name;
    for (const std::size_t i : {3, 1, 2, 0, 4}) {
        const std::string piece = part(i);
        if (piece.empty())
            continue;
        if (!name.empty())
            name += ' ';
        name += piece;
    }
    return gbk(name);
}

void CardReader::read(const std::vector<Property>& properties)
{
    const Property* fn = nullptr;
    const Property* n = nullptr;
    const Property* org = nullptr;
    bool organization = false;
    // First pass: only facts that decide the name and the kind. The first FN, N and ORG are kept.
    for (const Property& property : properties) {
        const std::string_view name = property.name;
        if (name == "VERSION")
            version21_ = trimmedBlanks(property.value).substr(0, 2) == "2.";
        else if (name == "X-VEZ-KIND") {
            own_ = true;
            // The kind signals are ORed, so any one of them makes the card an organization.
            organization = organization || equalsNoCase(trimmedBlanks(property.value), "ORG");
        } else if (name == "KIND")
            organization = organization || equalsNoCase(trimmedBlanks(property.value), "org");
        else if (name == "X-ABSHOWAS")
            organization = organization || equalsNoCase(trimmedBlanks(property.value), "COMPANY");
        else if (name == "X-ABLABEL" && !property.group.empty())
            labels_[property.group] = property.value;
        else if (name == "FN" && !fn)
            fn = &property;
        else if (name == "N" && !n)
            n = &property;
        else if (name == "ORG" && !org)
            org = &property;
    }
    // The name is FN, or else one built from N, or else the company name. An organization with an
    // FN keeps it as its name.
    std::string name = fn ? text(*fn) : std::string();
    if (name.empty() && n)
        name = nameFromN(*n);
    // A card with a company and no person is the company's.
    if (name.empty() && org) {
        organization = true;
    }
    if (organization && name.empty() && org)
        name = joinedComponents(*org, {0, 1, 2, 3, 4, 5, 6, 7}, " ");
    if (name.empty()) {
        result_.leaveOut(kLeftNameless);
        return;
    }
    // The kind is fixed before the second pass, since readEntry and topGroup depend on it.
    kind_ = organization ? CardKind::Organization : CardKind::Contact;
    if (organization)
        organization_ = std::make_unique<OrganizationEntry>();
    else
        contact_ = std::make_unique<ContactEntry>();

    std::vector<std::string> categories;
    std::optional<std::string> exactType;
    std::vector<std::string> notes;
    std::optional<std::string> exactMemo;
    // Second pass: routes each property; the name lines and bookkeeping are already done with.
    for (const Property& property : properties) {
        const std::string_view propertyName = property.name;
        if (propertyName == "FN" || propertyName == "N" || isCardBookkeeping(propertyName)) {
            continue;
        } else if (propertyName == "ORG" && organization) {
            continue;
        } else if (propertyName == "CATEGORIES") {
            for (const std::string_view category : listValues(property.value, version21_))
                categories.push_back(gbk(unescaped(category, {version21_, false})));
        } else if (propertyName == "X-VEZ-TYPE") {
            // X-VEZ-TYPE overrides the categories, so a type text that typeOfCategories could not
            // rebuild comes back exactly.
            exactType = text(property);
        } else if (propertyName == "X-VEZ-EDUCATION" && contact_) {
            contact_->education = text(property);
        } else if (propertyName == "NOTE") {
            // NOTEs are gathered and joined later, because X-VEZ-MEMO, if present, replaces all of
            // them.
            notes.push_back(text(property, true));
        } else if (propertyName == "X-VEZ-MEMO") {
            exactMemo = text(property);
        } else if (isEntryProperty(propertyName)) {
            readEntry(property);
        } else if (propertyName == "X-VEZ-SUBGROUP") {
            readSubgroup(property);
        } else if (propertyName == "BDAY" || propertyName == "ANNIVERSARY" || propertyName == "X-ANNIVERSARY"
                   || propertyName == "X-EVOLUTION-ANNIVERSARY" || propertyName == "X-ABDATE"
                   || propertyName == "X-VEZ-DAY") {
            readDay(property);
        } else if (propertyName == "AGENT" && trimmedBlanks(property.value).empty()) {
            // Version 2.1 puts the agent's card right after an empty AGENT: that card is counted when it ends.
            continue;
        } else {
            // Anything else is counted under its summary word; the property itself is dropped.
            result_.leaveOut(leftOutNameOf(propertyName));
        }
    }
    // stable_sort keeps the file's order among equal positions and among lines that have none.
    if (!positions_.empty()) {
        const auto byPosition = [this](const auto& a, const auto& b) {
            return positionOf(a.get()) < positionOf(b.get());
        };
        for (ContactGroup* group : positionedGroups_)
            std::stable_sort(group->entries.begin(), group->entries.end(), byPosition);
        if (contact_)
            std::stable_sort(contact_->importantDays.begin(), contact_->importantDays.end(), byPosition);
    }
    const std::string type = exactType ? *exactType : typeOfCategories(categories);
    std::string memo;
    // The exact memo wins; several NOTEs are joined by CR LF.
    if (exactMemo) {
        memo = *exactMemo;
    } else {
        for (const std::string& note : notes) {
            if (!memo.empty())
                memo += "\r\n";
            memo += note;
        }
    }
    if (contact_) {
        contact_->name = std::move(name);
        contact_->type = type;
        contact_->memo = std::move(memo);
        result_.document.addressBook.contacts.push_back(std::move(contact_));
    } else {
        organization_->name = std::move(name);
        organization_->type = type;
        organization_->memo = std::move(memo);
        result_.document.addressBook.organizations.push_back(std::move(organization_));
    }
}

// Matches "BEGIN:VCARD" or "END:VCARD" in any case, with blanks around either part. A BEGIN line
// with parameters does not match.
bool isCardLine(std::string_view text, std::string_view keyword)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return false;
    return equalsNoCase(trimmedBlanks(text.substr(0, colon)), keyword)
           && equalsNoCase(trimmedBlanks(text.substr(colon + 1)), "VCARD");
}

ForeignRead refused(std::string message)
{
    ForeignRead result;
    result.error = std::move(message);
    return result;
}

}  // namespace

// Reads a whole file, or refuses it as a whole.
ForeignRead readVCardText(std::string_view utf8)
{
    // A UTF-8 byte order mark is skipped.
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF")
        utf8.remove_prefix(3);
    std::size_t badLine = 0;
    const std::optional<std::vector<LogicalLine>> lines = unfoldedLines(utf8, badLine);
    if (!lines)
        return refused(lineMessage(badLine, "折行有误：续行前面没有可接续的行。"));
    // The first logical line must open a card, so an empty file is also refused as not being a
    // vCard.
    if (lines->empty() || !isCardLine(lines->front().text, "BEGIN"))
        return refused(kNotVCard);

    ForeignRead result;
    // GB18030 is a superset of GBK, the encoding of the stored text. The one converter serves
    // every card's reader.
    Converter toGbk("GB18030", "UTF-8");
    int depth = 0;
    std::vector<Property> card;
    for (const LogicalLine& line : *lines) {
        // A BEGIN inside a card opens a nested agent card; nesting past 8 refuses the file.
        if (isCardLine(line.text, "BEGIN")) {
            if (++depth > kMaxNesting)
                return refused(kTooDeep);
            // Only the outermost BEGIN starts a new card; properties from before it are dropped.
            if (depth == 1)
                card.clear();
            continue;
        }
        if (isCardLine(line.text, "END")) {
            if (depth == 0)
                return refused(lineMessage(line.line, "的END:VCARD前面没有BEGIN:VCARD。"));
            // The outermost END reads the card. The end of a card one level down counts one agent,
            // while deeper ends are part of an agent already counted.
            if (--depth == 0) {
                CardReader reader(result, toGbk);
                reader.read(card);
            } else if (depth == 1) {
                result.leaveOut(kLeftAgent);
            }
            continue;
        }
        if (depth == 0)
            return refused(lineMessage(line.line, "在名片之外（不在BEGIN:VCARD与END:VCARD之间）。"));
        // Lines of nested cards are skipped, which keeps them out of the outer card.
        if (depth > 1)
            continue;
        Property property;
        switch (parseProperty(line, property)) {
        case LineFault::None:
            card.push_back(std::move(property));
            break;
        case LineFault::NoColon:
            return refused(lineMessage(line.line, "折行有误：不是“名称:值”形式的属性行。"));
        case LineFault::Quote:
            return refused(lineMessage(line.line, "的参数缺少结束的引号。"));
        case LineFault::Utf8:
            return refused(lineMessage(line.line, "不是有效的UTF-8文本。"));
        case LineFault::Charset:
            // An unknown charset drops only this property, and reading goes on.
            result.leaveOut(kLeftCharset);
            break;
        }
    }
    // A card still open at the end of the text refuses the whole file.
    if (depth > 0)
        return refused(kNoEnd);
    return result;
}

}  // namespace vez
