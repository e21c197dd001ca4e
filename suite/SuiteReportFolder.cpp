#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "files/AtomicFile.h"
#include "suite/CaseText.h"
#include "suite/SuiteReport.h"
#include "suite/SuiteTable.h"
#include "text/ShownName.h"

namespace turing::suite {

namespace fs = std::filesystem;

namespace {

// Every report begins with this, so a later run knows the file for its own.
constexpr std::string_view kSignature = "turing-run --suite ";

// The path from the root without "." or "..", nor an empty last part ("class3/").
fs::path Lexical(const fs::path& path) {
    std::error_code error;
    fs::path normal = fs::absolute(path, error).lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal;
}

// The same through the links of the part that exists: a missing folder's
// nearest existing parent stands for where it would be made.
fs::path Resolved(const fs::path& path) {
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(Lexical(path), error);
    return error ? Lexical(path) : Lexical(resolved);
}

bool Under(const fs::path& inner, const fs::path& outer) {
    const auto [end, _] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return end == outer.end();
}

// Inside `folder` as written or as the links lead, existing or not.
bool WithinFolder(const fs::path& path, const fs::path& folder) {
    return Under(Lexical(path), Lexical(folder)) || Under(Resolved(path), Resolved(folder));
}

}  // namespace

std::string ReportFolderProblem(const std::string& folder, const std::vector<std::string>& gradedArgs) {
    for (const std::string& arg : gradedArgs) {
        // A program file named alone is graded with its neighbours the next time (`cd class && ... *`).
        std::error_code error;
        const fs::path graded = fs::is_directory(arg, error) ? fs::path(arg) : fs::path(arg).parent_path();
        const fs::path shown = graded.empty() ? fs::path(".") : graded;
        if (WithinFolder(folder, shown))
            return "the report folder '" + text::ShownName(folder) + "' is in '" + text::ShownName(shown.string()) +
                   "', which holds programs being graded: the next run would grade its reports as programs; give "
                   "--report-dir a folder outside it";
    }
    return {};
}

namespace {

// The file or folder a student handed in, without the teacher's path to it.
std::string OwnName(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    return name.empty() ? path : name;
}

// A regular file whose first bytes are a report's.
bool IsOurReport(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(path, error))) return false;
    std::ifstream in(path, std::ios::binary);
    std::string start(kSignature.size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    return in && start == kSignature;
}

// A plain-text report per program, to hand back to its author: the program's
// row, its score and every failed case with what was expected and found.
// Each file appears whole or not at all: written beside its name, then renamed.
class ReportFolder : public SuiteReport {
public:
    ReportFolder(const std::string& folder, const std::string& suite, const std::vector<SuiteCase>& cases,
                 const std::vector<check::ProgramEntry>& programs, const std::vector<std::string>& gradedArgs)
        : folder_(folder), suite_(suite), cases_(cases) {
        if (const std::string problem = ReportFolderProblem(folder, gradedArgs); !problem.empty())
            throw std::runtime_error(problem);
        std::error_code error;
        fs::create_directories(folder_, error);
        if (error || !fs::is_directory(folder_))
            throw std::runtime_error("cannot make the report folder '" + text::ShownName(folder) +
                                     "': " + (error ? error.message() : "not a folder"));
        for (const check::ProgramEntry& program : programs) {
            ownNames_[program.path] = program.student.file.empty() ? OwnName(program.path) : program.student.file;
            const fs::path& file = fileFor(program);
            if (fs::exists(fs::symlink_status(file, error)) && !IsOurReport(file))
                throw std::runtime_error("the report folder already holds '" + text::ShownName(file.string()) +
                                         "', which is no report of turing-run; move it away or give --report-dir "
                                         "another folder");
        }
    }

    // Read by the student alone: the program named as they know it, each
    // case by its input, in the words of the suite's own report.
    void program(const std::string& program, const std::vector<CaseResult>& results) override {
        const std::string& own = ownNames_.at(program);
        const SuiteTable table({own}, cases_);
        const Score score = ScoreOf(cases_, results);
        std::ostringstream text;
        text << kSignature << text::ShownName(OwnName(suite_)) << ": the report on " << text::ShownName(own) << "\n\n"
             << table.header() << table.row(own, results) << '\n'
             << PassedCount(results) << " of " << results.size() << " cases passed, " << score.points << " of "
             << score.max << " points.\n";
        const std::vector<std::string> failures = FailureLines(own, cases_, results, FailureReader::Student);
        if (!failures.empty()) text << '\n';
        for (const std::string& line : failures) text << line << '\n';
        write(files_.at(program), text.str());
    }

    void finish() override {}

private:
    // Named after the program file, or after the folder of a submission given
    // as a folder, and ".txt"; a second program of the same name from another
    // folder gets "-2" before it, and so on.
    const fs::path& fileFor(const check::ProgramEntry& program) {
        if (const auto known = files_.find(program.path); known != files_.end()) return known->second;
        const std::string name =
            program.submission.empty() ? fs::path(program.path).filename().string() : program.submission;
        std::string file = name + ".txt";
        for (int n = 2; !taken_.insert(file).second; ++n) file = name + "-" + std::to_string(n) + ".txt";
        return files_[program.path] = folder_ / file;
    }

    // Through a temporary file that signals and failed writes remove.
    static void write(const fs::path& path, const std::string& text) {
        files::AtomicFile file(path.string(), "the report");
        file.write(text);
        file.commit();
    }

    fs::path folder_;
    std::string suite_;
    const std::vector<SuiteCase>& cases_;
    std::map<std::string, fs::path> files_;
    std::map<std::string, std::string> ownNames_;  // by path: as the student handed it in
    std::set<std::string> taken_;
};

}  // namespace

std::unique_ptr<SuiteReport> MakeReportFolder(const std::string& folder, const std::string& suite,
                                              const std::vector<SuiteCase>& cases,
                                              const std::vector<check::ProgramEntry>& programs,
                                              const std::vector<std::string>& gradedArgs) {
    return std::make_unique<ReportFolder>(folder, suite, cases, programs, gradedArgs);
}

}  // namespace turing::suite
