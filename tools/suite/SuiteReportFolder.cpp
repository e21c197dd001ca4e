#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "AtomicFile.h"
#include "CaseText.h"
#include "ShownName.h"
#include "SuiteReport.h"
#include "SuiteTable.h"

namespace turing::runner {

namespace fs = std::filesystem;

namespace {

// A plain-text report per program, to hand back to its author: the program's
// row, its score and every failed case with what was expected and found.
// Each file appears whole or not at all: written beside its name, then renamed.
class ReportFolder : public SuiteReport {
public:
    ReportFolder(const std::string& folder, const std::vector<SuiteCase>& cases) : folder_(folder), cases_(cases) {
        std::error_code error;
        fs::create_directories(folder_, error);
        if (error || !fs::is_directory(folder_))
            throw std::runtime_error("cannot make the report folder '" + ShownName(folder) + "': " +
                                     (error ? error.message() : "not a folder"));
    }

    void program(const std::string& program, const std::vector<CaseResult>& results) override {
        const SuiteTable table({program}, cases_.size());
        const Score score = ScoreOf(cases_, results);
        std::ostringstream text;
        text << table.header() << table.row(program, results) << '\n'
             << PassedCount(results) << " of " << results.size() << " cases passed, " << score.points << " of "
             << score.max << " points.\n";
        const std::vector<std::string> failures = FailureLines(program, cases_, results, false);
        if (!failures.empty()) text << '\n';
        for (const std::string& line : failures) text << line << '\n';
        write(fileFor(program), text.str());
    }

    void finish() override {}

private:
    // The program's file name and ".txt"; a second program of the same file
    // name from another folder gets "-2" before it, and so on.
    fs::path fileFor(const std::string& program) {
        if (const auto known = files_.find(program); known != files_.end()) return known->second;
        const std::string name = fs::path(program).filename().string();
        std::string file = name + ".txt";
        for (int n = 2; !taken_.insert(file).second; ++n) file = name + "-" + std::to_string(n) + ".txt";
        return files_[program] = folder_ / file;
    }

    // Through a temporary file that signals and failed writes remove.
    static void write(const fs::path& path, const std::string& text) {
        AtomicFile file(path.string(), "the report");
        file.write(text);
        file.commit();
    }

    fs::path folder_;
    const std::vector<SuiteCase>& cases_;
    std::map<std::string, fs::path> files_;
    std::set<std::string> taken_;
};

}  // namespace

std::unique_ptr<SuiteReport> MakeReportFolder(const std::string& folder, const std::vector<SuiteCase>& cases) {
    return std::make_unique<ReportFolder>(folder, cases);
}

}  // namespace turing::runner
