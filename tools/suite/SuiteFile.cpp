/*
 * Parses a suite file into cases, one per line, with tab-separated input, expected tape and
 * optional checks. ReadSuite fetches the bytes, ParseSuite splits them into lines and settles the
 * encoding from the first, and ReadCase and ReadCheck fill in one SuiteCase. Malformed input found
 * on the way is thrown as a SuiteError with its line number, or 0 when it concerns the whole file,
 * so one bad line rejects the suite.
 */
#include "SuiteFile.h"

#include <charconv>

#include "FileContents.h"
#include "LoadError.h"
#include "Reader.h"
#include "TypedText.h"

namespace turing::runner {

namespace {

constexpr char kTab = '\t';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The parse must use up the whole text, so "12x", " 12" and "+5" are refused, as are an empty
// value and one out of range for Number. For the unsigned types "-1" fails as well.
template <typename Number>
Number CheckNumber(int line, std::string_view name, std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end)
        throw SuiteError(line, std::string(name) + "= needs a whole number, not '" + std::string(text) + "'");
    return value;
}

// An optional that is already filled means a repeated check, which is refused rather than letting
// the later value win. The value is parsed before this call, so a malformed repeat is reported as
// a bad number.
template <typename Value>
void SetOnce(int line, std::string_view name, std::optional<Value>& slot, Value value) {
    if (slot) throw SuiteError(line, std::string(name) + "= given twice");
    slot = value;
}

void ReadCheck(int line, std::string_view field, SuiteCase& c) {
    // Without an '=' the name is the whole field, and each branch tests for the sign again, so a
    // bare "state" ends up as an unknown check.
    const std::size_t equals = field.find('=');
    const std::string_view name = field.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view{} : field.substr(equals + 1);
    if (equals != std::string_view::npos && name == "state") {
        SetOnce(line, name, c.expectState, CheckNumber<int32_t>(line, name, value));
    } else if (equals != std::string_view::npos && name == "ticks") {
        SetOnce(line, name, c.ticks, CheckNumber<uint64_t>(line, name, value));
    } else if (equals != std::string_view::npos && name == "points") {
        SetOnce(line, name, c.points, CheckNumber<uint32_t>(line, name, value));
    } else if (equals != std::string_view::npos && name == "head") {
        // The size is in bytes: in typed text a Cyrillic letter has become a single code page 1251
        // byte by now and passes.
        if (value.size() != 1) throw SuiteError(line, "head= needs one symbol, not '" + std::string(value) + "'");
        SetOnce(line, name, c.expectHead, value[0]);
    } else if (equals != std::string_view::npos && name == "halt") {
        if (value != "no") throw SuiteError(line, "halt= takes only 'no' (a halt is required otherwise), not '" + std::string(value) + "'");
        if (c.expectNoHalt) throw SuiteError(line, "halt= given twice");
        c.expectNoHalt = true;
    } else {
        throw SuiteError(line, "unknown check '" + std::string(field) +
                                   "' (checks are state=N, head=C, ticks=N, points=N, halt=no)");
    }
}

// The fields are views into text, which ParseSuite passes as a temporary string, so what the case
// keeps must be copied out of them.
SuiteCase ReadCase(int line, std::string_view text) {
    if (text.find(kCarriageReturn) != std::string_view::npos)
        throw SuiteError(line, "a carriage return inside the line");
    if (text.find(kEndMark) != std::string_view::npos) throw SuiteError(line, "character 26 cannot stand in a case");
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = text.find(kTab, start);
        // At the last field tab is npos, and substr cuts the oversized length to the end of the
        // text. Neighbouring tabs give empty fields: "ab" followed by one tab is input "ab" with
        // an empty expected tape, while a further trailing tab is refused as an unknown check.
        fields.push_back(text.substr(start, tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    if (fields.size() < 2) throw SuiteError(line, "a case needs an input and an expected tape, separated by a tab");
    SuiteCase c;
    c.line = line;
    c.input = fields[0];
    // A "*" leaves expectTape unset, which differs from an empty expected tape.
    if (fields[1] != "*") c.expectTape = std::string(fields[1]);
    for (std::size_t i = 2; i < fields.size(); ++i) ReadCheck(line, fields[i], c);
    // What a machine leaves is checked when it halts, which halt=no forbids.
    if (c.expectNoHalt && (c.expectTape || c.expectState || c.expectHead))
        throw SuiteError(line, "halt=no checks no tape, state or head: give '*' as the expected tape and no state= or head=");
    return c;
}

// "# encoding: cp1251" or "bytes" on the first line takes the cases as they
// stand; without it (or with "utf-8") typed text becomes code page 1251.
bool TakesBytesAsTheyStand(std::string_view firstLine) {
    // The prefix must match exactly, spaces included; "#encoding: cp1251" is an ordinary comment
    // and leaves the cases as typed text. Once it matches, an unknown name is an error, and so is
    // "CP1251", as case counts.
    constexpr std::string_view kEncoding = "# encoding: ";
    if (!firstLine.starts_with(kEncoding)) return false;
    const std::string_view name = firstLine.substr(kEncoding.size());
    if (name == "cp1251" || name == "bytes") return true;
    if (name == "utf-8") return false;
    throw SuiteError(1, "the encoding is utf-8, cp1251 or bytes, not '" + std::string(name) + "'");
}

}  // namespace

std::vector<SuiteCase> ParseSuite(std::string_view text) {
    // Editors that save UTF-8 may put a byte order mark first; it is no part of case 1's input.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<SuiteCase> cases;
    bool asTheyStand = false;
    int line = 0;
    for (std::size_t start = 0; start < text.size();) {
        // Skipped lines are counted too, so that errors and reports give the line an editor shows.
        // A final line feed starts no further line: for "a\n" start becomes 2, the size, and the
        // loop ends.
        ++line;
        std::size_t end = text.find(kLineFeed, start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view content = text.substr(start, end - start);
        start = end + 1;
        if (content.ends_with(kCarriageReturn)) content.remove_suffix(1);
        if (line == 1) asTheyStand = TakesBytesAsTheyStand(content);
        // Runs after the encoding check, since that line is itself a comment. An input that begins
        // with '#' therefore cannot be written as a case.
        if (content.empty() || content.front() == '#') continue;
        cases.push_back(ReadCase(line, asTheyStand ? std::string(content) : TypedText(content)));
    }
    return cases;
}

std::vector<SuiteCase> ReadSuite(const std::string& path) {
    FileContents bytes;
    try {
        bytes = ReadProgramFile(path);
    } catch (const LoadError& error) {
        throw SuiteError(0, std::string("cannot read the suite: ") + error.what());
    }
    std::vector<SuiteCase> cases = ParseSuite(bytes.view());
    // Refused so that a file of blank lines and comments cannot count as a suite.
    if (cases.empty()) throw SuiteError(0, "the suite holds no case");
    return cases;
}

}  // namespace turing::runner
