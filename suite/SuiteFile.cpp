#include "suite/SuiteFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>

#include "programfile/FileSource.h"
#include "programfile/LoadError.h"
#include "programfile/Reader.h"
#include "run/RunEnding.h"
#include "text/ByteText.h"
#include "text/ShownName.h"
#include "text/TypedToBytes.h"

namespace turing::suite {

namespace {

constexpr char kTab = '\t';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kEncoding = "# encoding: ";

// The suite's text in a message: code page 1251 letters in UTF-8, control
// bytes (a NUL too) as \xNN, between single quotes.
std::string Shown(std::string_view text) { return text::QuotedBytes(text, '\''); }

SuiteError TooLong(int line) {
    return SuiteError(line, "the line is longer than " + std::to_string(kMaxSuiteLine >> 20) +
                                " MiB, which no case needs; is this a suite file?");
}

template <typename Number>
Number CheckNumber(int line, std::string_view name, std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign, and a minus only for signed types, so -1 is
    // accepted for state but not for ticks or points. It stops at the first character that does
    // not fit, hence the test against end: "12x" is refused. A value too large for the type fails
    // through ec, as 4294967296 does for points.
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end)
        throw SuiteError(line, std::string(name) + "= needs a whole number, not " + Shown(text));
    return value;
}

template <typename Value>
void SetOnce(int line, std::string_view name, std::optional<Value>& slot, Value value) {
    // The slot is tested for being set, not for its value, so a second state= is refused even
    // after state=0.
    if (slot) throw SuiteError(line, std::string(name) + "= given twice");
    slot = value;
}

// A check a case may carry after its tapes: NAME=VALUE, read into the case.
struct CaseCheck {
    std::string_view name;
    std::string_view value;  // what the value is, as the help says it
    void (*read)(int line, std::string_view value, SuiteCase& c);
};

// Every check a case takes: the parser, its error and the help read them here.
constexpr std::array<Visibility, 4> kVisibilities{Visibility::Visible, Visibility::Hidden, Visibility::AfterDueDate,
                                                  Visibility::AfterPublished};

Visibility ReadVisibility(int line, std::string_view value) {
    for (const Visibility visibility : kVisibilities)
        if (VisibilityWord(visibility) == value) return visibility;
    std::string words;
    for (const Visibility visibility : kVisibilities)
        words.append(words.empty() ? "" : ", ").append(VisibilityWord(visibility));
    throw SuiteError(line, "visibility= takes " + words + ", not " + Shown(value));
}

constexpr std::array<CaseCheck, 7> kCaseChecks{{
    {"state", "N",
     [](int line, std::string_view value, SuiteCase& c) {
         SetOnce(line, "state", c.expect.state, CheckNumber<int32_t>(line, "state", value));
     }},
    {"head", "C",
     [](int line, std::string_view value, SuiteCase& c) {
         if (value.size() != 1) throw SuiteError(line, "head= needs one symbol, not " + Shown(value));
         SetOnce(line, "head", c.expect.head, value[0]);
     }},
    {"at", "WHERE",
     [](int line, std::string_view value, SuiteCase& c) {
         const std::optional<run::HeadPlace> place = run::ParseHeadPlace(value);
         if (!place) throw SuiteError(line, "at= takes first, last or a whole number, not " + Shown(value));
         SetOnce(line, "at", c.expect.at, *place);
     }},
    {"ticks", "N",
     [](int line, std::string_view value, SuiteCase& c) {
         SetOnce(line, "ticks", c.ticks, CheckNumber<uint64_t>(line, "ticks", value));
     }},
    {"points", "N",
     [](int line, std::string_view value, SuiteCase& c) {
         SetOnce(line, "points", c.points, CheckNumber<uint32_t>(line, "points", value));
     }},
    {"halt", "no",
     [](int line, std::string_view value, SuiteCase& c) {
         if (value != "no")
             throw SuiteError(line, "halt= takes only 'no' (a halt is required otherwise), not " + Shown(value));
         if (c.expect.halting == run::Halting::Forbidden) throw SuiteError(line, "halt= given twice");
         c.expect.halting = run::Halting::Forbidden;
     }},
    {"visibility", "V",
     [](int line, std::string_view value, SuiteCase& c) {
         SetOnce(line, "visibility", c.visibility, ReadVisibility(line, value));
     }},
}};

void ReadCheck(int line, std::string_view field, SuiteCase& c) {
    const std::size_t equals = field.find('=');
    const std::string_view name = field.substr(0, equals);
    const auto check = std::find_if(kCaseChecks.begin(), kCaseChecks.end(),
                                    [name](const CaseCheck& known) { return known.name == name; });
    if (equals == std::string_view::npos || check == kCaseChecks.end())
        throw SuiteError(line, "unknown check " + Shown(field) + " (checks are " + CaseChecksText() + ")");
    check->read(line, field.substr(equals + 1), c);
}

SuiteCase ReadCase(int line, std::string_view text) {
    if (text.find(kCarriageReturn) != std::string_view::npos)
        throw SuiteError(line, "a carriage return inside the line");
    if (text.find(kEndMark) != std::string_view::npos) throw SuiteError(line, "character 26 cannot stand in a case");
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = text.find(kTab, start);
        fields.push_back(text.substr(start, tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    if (fields.size() < 2) throw SuiteError(line, "a case needs an input and an expected tape, separated by a tab");
    SuiteCase c;
    c.line = line;
    c.input = fields[0];
    if (fields[1] != "*") c.expect.tape = std::string(fields[1]);
    for (std::size_t i = 2; i < fields.size(); ++i) ReadCheck(line, fields[i], c);
    // What a machine leaves is checked when it halts, which halt=no forbids.
    if (c.expect.halting == run::Halting::Forbidden &&
        (c.expect.tape || c.expect.state || c.expect.head || c.expect.at))
        throw SuiteError(line,
                         "halt=no checks no tape, state or head: give '*' as the expected tape and no state=, "
                         "head= or at=");
    return c;
}

// "# encoding: cp1251" or "bytes" on the first line takes the cases as they
// stand; without it (or with "utf-8") typed text becomes code page 1251.
bool TakesBytesAsTheyStand(std::string_view firstLine) {
    if (!firstLine.starts_with(kEncoding)) return false;
    // The name must match exactly: "UTF-8" or a trailing space is an error, not a fallback to the
    // default.
    const std::string_view name = firstLine.substr(kEncoding.size());
    if (name == "cp1251" || name == "bytes") return true;
    if (name == "utf-8") return false;
    throw SuiteError(1, "the encoding is utf-8, cp1251 or bytes, not " + Shown(name));
}

// A comment that names an encoding, in any spacing or case.
bool LooksLikeEncoding(std::string_view comment) {
    // The text must start with '#', as WarnEncoding makes sure. "#Encoding = cp1251" is
    // recognised; "# encodings: x" is not, because an 's' follows the word.
    comment.remove_prefix(1);
    while (comment.starts_with(' ') || comment.starts_with('\t')) comment.remove_prefix(1);
    constexpr std::string_view kWord = "encoding";
    // The size is tested first because std::equal reads as many characters of the comment as kWord
    // has.
    if (comment.size() < kWord.size() || !std::equal(kWord.begin(), kWord.end(), comment.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        }))
        return false;
    comment.remove_prefix(kWord.size());
    while (comment.starts_with(' ')) comment.remove_prefix(1);
    return comment.starts_with(':') || comment.starts_with('=');
}

// The 1-based column of `offset` in a line: characters, or bytes when the
// suite's bytes stand as they are.
std::size_t Column(std::string_view line, std::size_t offset, bool bytes) {
    if (bytes) return offset + 1;
    // Bytes that continue a UTF-8 sequence are not counted. Two Cyrillic letters take four bytes,
    // so a space after them, at offset 4, is in column 3.
    return 1 + static_cast<std::size_t>(
                   std::count_if(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(offset),
                                 [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A space at either end of the input or the expected tape is a symbol every
// program must read or leave there, which is seldom meant.
void WarnSpaces(int line, std::string_view content, bool bytes, std::vector<SuiteWarning>& warnings) {
    const std::size_t tab = content.find(kTab);
    const std::size_t next = tab == std::string_view::npos ? content.size() : content.find(kTab, tab + 1);
    // With no tab, tab + 1 wraps round to 0 and the second entry means nothing; the loop condition
    // keeps it from being used.
    const std::pair<std::size_t, std::size_t> fields[] = {{0, std::min(tab, content.size())},
                                                          {tab + 1, std::min(next, content.size())}};
    for (std::size_t k = 0; k < 2 && (k == 0 || tab != std::string_view::npos); ++k) {
        const auto [begin, end] = fields[k];
        if (begin == end || (k == 1 && content.substr(begin, end - begin) == "*")) continue;
        const char* const what = k == 0 ? "the input" : "the expected tape";
        const char* const effect = k == 0 ? "a cell every program reads" : "a cell every program must leave there";
        // The beginning is looked at first and the break ends the search, so a field with a space
        // at both ends gives one warning.
        for (const bool atEnd : {false, true}) {
            const std::size_t at = atEnd ? end - 1 : begin;
            if (content[at] != ' ') continue;
            warnings.push_back({line, Column(content, at, bytes),
                                std::string(what) + (atEnd ? " ends" : " begins") + " in a space, which is " + effect +
                                    ", not a blank; remove it, or write ^ for a blank"});
            break;
        }
    }
}

void WarnEncoding(int line, std::string_view content, std::vector<SuiteWarning>& warnings) {
    if (content.empty() || content.front() != '#' || !LooksLikeEncoding(content)) return;
    if (line == 1 && content.starts_with(kEncoding)) return;
    warnings.push_back({line, 1,
                        (line == 1 ? std::string("this is not read as the encoding line, which is written exactly ")
                                   : std::string("only line 1 can name the encoding, as ")) +
                            "'# encoding: NAME'; it is a comment, and the cases are read " +
                            (line == 1 ? "as UTF-8" : "as line 1 says")});
}

// An at= that the expected tape rules out: the tape has no written cell to
// stand among, or its cell at that place is not the head= symbol.
void WarnPlace(int line, std::string_view content, bool bytes, const SuiteCase& c,
               std::vector<SuiteWarning>& warnings) {
    if (!c.expect.at || !c.expect.tape) return;
    const std::size_t column = Column(content, content.find("\tat=") + 1, bytes);
    const std::string_view written = run::NonBlankStretch(*c.expect.tape);
    const std::string at = "at=" + run::HeadPlaceWord(*c.expect.at);
    if (written.empty()) {
        warnings.push_back({line, column,
                            at + " places the head among the written cells, and the expected tape has none: no "
                                 "program can pass this case"});
        return;
    }
    if (!c.expect.head) return;
    const int64_t anchor =
        c.expect.at->from == run::HeadPlace::From::Last ? static_cast<int64_t>(written.size()) - 1 : 0;
    const int64_t cell = anchor + c.expect.at->offset;
    const char symbol =
        cell >= 0 && cell < static_cast<int64_t>(written.size()) ? written[static_cast<std::size_t>(cell)] : kBlank;
    if (symbol == *c.expect.head) return;
    warnings.push_back({line, column,
                        "the expected tape holds " + Shown({&symbol, 1}) + " at " + at + ", and head= asks for " +
                            Shown({&*c.expect.head, 1}) + ": no program can pass this case"});
}

}  // namespace

std::string_view VisibilityWord(Visibility visibility) {
    switch (visibility) {
    case Visibility::Visible: return "visible";
    case Visibility::Hidden: return "hidden";
    case Visibility::AfterDueDate: return "after_due_date";
    case Visibility::AfterPublished: return "after_published";
    }
    return "visible";
}

std::string CaseChecksText() {
    std::string text;
    for (const CaseCheck& check : kCaseChecks) {
        if (!text.empty()) text += ", ";
        text.append(check.name).append("=").append(check.value);
    }
    return text;
}

std::vector<SuiteCase> ParseSuite(std::string_view text, std::vector<SuiteWarning>* warnings) {
    // Editors that save UTF-8 may put a byte order mark first; it is no part of case 1's input.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<SuiteCase> cases;
    bool asTheyStand = false;
    int line = 0;
    for (std::size_t start = 0; start < text.size();) {
        ++line;
        std::size_t end = text.find(kLineFeed, start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view content = text.substr(start, end - start);
        start = end + 1;
        if (content.ends_with(kCarriageReturn)) content.remove_suffix(1);
        if (content.size() > kMaxSuiteLine) throw TooLong(line);
        if (line == 1) asTheyStand = TakesBytesAsTheyStand(content);
        if (warnings) WarnEncoding(line, content, *warnings);
        if (content.empty() || content.front() == '#') continue;
        if (warnings) WarnSpaces(line, content, asTheyStand, *warnings);
        cases.push_back(ReadCase(line, asTheyStand ? std::string(content) : text::TypedToBytes(content)));
        if (warnings) WarnPlace(line, content, asTheyStand, cases.back(), *warnings);
    }
    return cases;
}

std::vector<SuiteCase> ReadSuite(const std::string& path, std::vector<SuiteWarning>* warnings) {
    // Read in pieces, so a line too long is refused before the rest is read.
    std::string text;
    try {
        FileSource file(path);
        std::size_t lineStart = 0;
        int line = 1;
        for (;;) {
            const std::size_t old = text.size();
            text.resize(old + Reader::kBufferSize);
            const std::size_t n = file.Read(text.data() + old, Reader::kBufferSize);
            text.resize(old + n);
            if (n == 0) break;
            for (const char* at = text.data() + old;
                 (at = static_cast<const char*>(
                      std::memchr(at, kLineFeed, static_cast<std::size_t>(text.data() + text.size() - at)))) != nullptr;
                 ++at) {
                ++line;
                lineStart = static_cast<std::size_t>(at - text.data()) + 1;
            }
            if (text.size() - lineStart > kMaxSuiteLine + 1) throw TooLong(line);
        }
        file.Close();
    } catch (const LoadError& error) {
        throw SuiteError(0, std::string("cannot read the suite: ") + error.what());
    } catch (const std::bad_alloc&) {
        throw SuiteError(0, "cannot read the suite: out of memory");
    }
    std::vector<SuiteCase> cases = ParseSuite(text, warnings);
    if (cases.empty()) throw SuiteError(0, "the suite holds no case");
    return cases;
}

std::string SuiteErrorLine(const std::string& suite, const SuiteError& error) {
    std::string line = text::ShownName(suite);
    if (error.line() > 0) line += ':' + std::to_string(error.line());
    return line + ": " + error.what();
}

std::string SuiteWarningLine(const std::string& suite, const SuiteWarning& warning) {
    return text::ShownName(suite) + ':' + std::to_string(warning.line) + ':' + std::to_string(warning.column) +
           ": warning: " + warning.text;
}

}  // namespace turing::suite
