/*
 * Lays out a suite's results as lines of text whose columns stay aligned although each row is made
 * on its own. The constructor fixes all widths from the program names and the cases, so rows can
 * be printed before later results exist; header and row only build cells, which line pads and
 * joins.
 */
#include "suite/SuiteTable.h"

#include <algorithm>

#include "suite/CaseText.h"
#include "suite/SuiteReport.h"
#include "text/ShownName.h"

namespace turing::suite {

namespace {

constexpr std::size_t kWordWidth = 5;  // the longest outcome word

// Columns a name takes on a terminal: its characters, not its bytes.
std::size_t Columns(const std::string& text) {
    // Skips UTF-8 continuation bytes, those of the form 10xxxxxx: the bytes C3 A9 count as one
    // column.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Padded(std::string text, std::size_t width) {
    const std::size_t columns = Columns(text);
    // The test keeps the unsigned subtraction from wrapping; a text that is too long stays whole.
    if (columns < width) text.append(width - columns, ' ');
    return text;
}

}  // namespace

// Keeps a reference to the cases, which must outlive the table; the names are only measured here.
SuiteTable::SuiteTable(const std::vector<std::string>& programs, const std::vector<SuiteCase>& cases) : cases_(cases) {
    nameWidth_ = std::string_view("program").size();
    for (const std::string& p : programs) nameWidth_ = std::max(nameWidth_, Columns(text::ShownName(p)));
    const std::size_t total = std::to_string(cases.size()).size();
    // Room for the full count on both sides of the slash: 1000 cases have 4 digits, so "1000/1000"
    // needs 2 * 4 + 1 = 9 columns.
    passedWidth_ = std::max<std::size_t>(std::string_view("passed").size(), 2 * total + 1);
    uint64_t points = 0;
    for (const SuiteCase& c : cases) points += c.weight();
    scoreWidth_ = std::max<std::size_t>(std::string_view("score").size(), 2 * std::to_string(points).size() + 1);
    caseWidth_ = std::max(kWordWidth, total);
}

std::string SuiteTable::header() const {
    std::vector<std::string> cells = {"program", "passed", "score"};
    for (std::size_t i = 1; i <= cases_.size(); ++i) cells.push_back(std::to_string(i));
    return line(cells);
}

std::string SuiteTable::row(const std::string& program, const std::vector<CaseResult>& results) const {
    const Score score = ScoreOf(cases_, results);
    std::vector<std::string> cells = {text::ShownName(program),
                                      std::to_string(PassedCount(results)) + "/" + std::to_string(results.size()),
                                      std::to_string(score.points) + "/" + std::to_string(score.max)};
    for (const CaseResult& r : results) cells.emplace_back(OutcomeWord(r.outcome));
    return line(cells);
}

// Expects at least the three leading cells; those after them are case columns.
std::string SuiteTable::line(const std::vector<std::string>& cells) const {
    std::string text =
        Padded(cells[0], nameWidth_) + "  " + Padded(cells[1], passedWidth_) + " " + Padded(cells[2], scoreWidth_);
    for (std::size_t i = 3; i < cells.size(); ++i) {
        text += ' ';
        text += Padded(cells[i], caseWidth_);
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text + '\n';
}

}  // namespace turing::suite
