// copy_bench FOLDER [CASES]: the copy search of turing-run --suite against
// the grading it comes with, on a class of 1,000 submissions of one task
// ("add 1 to every digit, 9 becoming 0"): eight solutions, each submission
// one of them with its states renumbered, its rules shuffled and up to three
// rules changed, so that the search meets many near pairs. Writes the class
// and a suite of CASES random cases (default 20) into FOLDER, then times
//   - the search as turing-run does it: every program's canonical form and
//     the groups, on the programs already read (15 repeats, thread CPU time);
//   - turing-run --suite FOLDER/digits.suite --jobs 5 --format csv
//     --reference FOLDER/reference.mt FOLDER/class (5 repeats, wall time,
//     and the CPU time of all its threads).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/CpuTime.h"
#include "check/CanonicalForm.h"
#include "check/CopySearch.h"
#include "check/LoadedProgram.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPrograms = 1000;
constexpr int kSearchRepeats = 15;
constexpr int kGradingRepeats = 5;
const std::string kDigits = "0123456789";

char Up(char d) { return kDigits[(kDigits.find(d) + 1) % 10]; }

std::string Rule(int from, char symbol, char action, int to) {
    return std::to_string(from) + " " + symbol + " " + action + " " + std::to_string(to);
}

// Eight ways to solve the task; the first is the reference.
std::vector<std::vector<std::string>> Solutions() {
    std::vector<std::vector<std::string>> all(8);
    for (const char d : kDigits) {
        all[0].push_back(Rule(1, d, Up(d), 2));
        all[0].push_back(Rule(2, d, 'L', 1));
        all[1].push_back(Rule(1, d, 'L', 1));
        all[1].push_back(Rule(2, d, Up(d), 3));
        all[1].push_back(Rule(3, d, 'R', 2));
        all[2].push_back(Rule(1, d, Up(d), 10 + (Up(d) - '0')));
        all[2].push_back(Rule(10 + (d - '0'), d, 'L', 1));
        all[3].push_back(Rule(1, d, Up(d), 2));
        all[3].push_back(Rule(2, d, 'L', 1));
        all[3].push_back(Rule(3, d, 'R', 3));
        for (const int s : {1, 3}) {
            all[4].push_back(Rule(s, d, Up(d), s + 1));
            all[4].push_back(Rule(s + 1, d, 'L', s == 1 ? 3 : 1));
        }
        all[5].push_back(Rule(1, d, 'H', 2));
        all[5].push_back(Rule(2, d, Up(d), 3));
        all[5].push_back(Rule(3, d, 'L', 1));
        all[6].push_back(Rule(1, d, 'L', 1));
        all[6].push_back(Rule(2, d, Up(d), 20 + (d - '0')));
        all[6].push_back(Rule(20 + (Up(d) - '0'), Up(d), 'R', 2));
        all[7].push_back(Rule(1, d, Up(d), 4));
        all[7].push_back(Rule(4, d, 'L', 5));
        all[7].push_back(Rule(5, d, Up(d), 4));
        all[7].push_back(Rule(5, '^', 'H', 0));
    }
    all[0].push_back("1 ^ H 0");
    all[1].insert(all[1].end(), {"1 ^ R 2", "2 ^ L 0"});
    all[2].push_back("1 ^ R 0");
    all[3].insert(all[3].end(), {"1 ^ R 3", "3 ^ L 0"});
    all[4].insert(all[4].end(), {"1 ^ H 0", "3 ^ H 0"});
    all[5].push_back("1 ^ H 0");
    all[6].insert(all[6].end(), {"1 ^ R 2", "2 ^ L 0"});
    all[7].push_back("4 ^ H 0");
    all[7].push_back("1 ^ H 0");
    return all;
}

// A submission from a solution: other state numbers, the rules in another
// order, `changes` rules writing another digit.
std::vector<std::string> Disguised(std::vector<std::string> rules, int changes, std::mt19937& random) {
    std::vector<int> numbers(40);
    for (int i = 0; i < 40; ++i) numbers[static_cast<std::size_t>(i)] = i + 2;
    std::shuffle(numbers.begin(), numbers.end(), random);
    for (std::string& rule : rules) {
        int from = 0;
        int to = 0;
        char symbol = 0;
        char action = 0;
        std::sscanf(rule.c_str(), "%d %c %c %d", &from, &symbol, &action, &to);
        const auto renumber = [&](int s) { return s <= 1 ? s : numbers[static_cast<std::size_t>(s - 2)]; };
        rule = Rule(renumber(from), symbol, action, renumber(to));
    }
    std::shuffle(rules.begin(), rules.end(), random);
    for (int c = 0; c < changes; ++c) {
        std::string& rule = rules[random() % rules.size()];
        if (kDigits.find(rule[rule.find(' ') + 3]) != std::string::npos)
            rule[rule.find(' ') + 3] = kDigits[random() % 10];
    }
    return rules;
}

void WriteProgram(const fs::path& file, const std::vector<std::string>& rules) {
    std::ofstream out(file, std::ios::binary);
    out << "digits\r\n0123\r\n\r\n9\r\n" << rules.size() << "\r\n";
    for (const std::string& rule : rules) out << rule << "\r\n";
}

void WriteClass(const fs::path& folder, int cases) {
    fs::create_directories(folder / "class");
    std::mt19937 random(35);
    const std::vector<std::vector<std::string>> solutions = Solutions();
    WriteProgram(folder / "reference.mt", solutions[0]);
    for (int i = 0; i < kPrograms; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "s%04d.mt", i);
        WriteProgram(folder / "class" / name,
                     Disguised(solutions[random() % solutions.size()], static_cast<int>(random() % 4), random));
    }
    std::ofstream suite(folder / "digits.suite", std::ios::binary);
    for (int c = 0; c < cases; ++c) {
        std::string input(1 + random() % 30, '0');
        for (char& d : input) d = kDigits[random() % 10];
        std::string expected = input;
        for (char& d : expected) d = Up(d);
        suite << input << '\t' << expected << '\n';
    }
}

struct Spread {
    double median;
    double low;
    double high;
};

// User and system time of the children waited for so far, in seconds.
double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

Spread SpreadOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: copy_bench FOLDER [CASES]\n");
        return 2;
    }
    const fs::path folder = argv[1];
    const int cases = argc == 3 ? std::atoi(argv[2]) : 20;
    WriteClass(folder, cases);

    std::vector<turing::check::LoadedProgram> programs;
    for (const auto& entry : fs::directory_iterator(folder / "class"))
        programs.push_back(turing::check::LoadedProgram::Read(entry.path().string()));
    const turing::check::LoadedProgram reference =
        turing::check::LoadedProgram::Read((folder / "reference.mt").string());
    std::vector<double> search;
    std::size_t flagged = 0;
    std::size_t groups = 0;
    for (int r = 0; r < kSearchRepeats; ++r) {
        const double start = turing::bench::ThreadCpuSeconds();
        std::vector<std::optional<turing::check::CanonicalForm>> forms;
        forms.reserve(programs.size());
        for (const turing::check::LoadedProgram& program : programs)
            forms.push_back(turing::check::CanonicalFormOf(*program.rules()));
        const std::vector<turing::check::CopyGroup> found =
            turing::check::FindCopies(forms, {turing::check::CanonicalFormOf(*reference.rules())});
        search.push_back(turing::bench::ThreadCpuSeconds() - start);
        groups = found.size();
        flagged = 0;
        for (const turing::check::CopyGroup& group : found) flagged += group.members.size();
    }

    const std::string command = std::string(TURING_RUN_PATH) + " --suite '" + (folder / "digits.suite").string() +
                                "' --jobs 5 --format csv --reference '" + (folder / "reference.mt").string() + "' '" +
                                (folder / "class").string() + "' > /dev/null";
    std::vector<double> grading;
    std::vector<double> gradingCpu;
    for (int r = 0; r < kGradingRepeats; ++r) {
        const double cpuBefore = ChildrenCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(command.c_str());
        grading.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        gradingCpu.push_back(ChildrenCpuSeconds() - cpuBefore);
        if (status == -1) {
            std::fprintf(stderr, "copy_bench: cannot run %s\n", command.c_str());
            return 1;
        }
    }
    const Spread s = SpreadOf(search);
    const Spread g = SpreadOf(grading);
    const Spread c = SpreadOf(gradingCpu);
    std::printf("%d programs, %d cases; %zu groups, %zu programs flagged\n", kPrograms, cases, groups, flagged);
    std::printf("copy search: median %.1f ms (%.1f to %.1f), %d repeats, CPU time of one thread\n", s.median * 1e3,
                s.low * 1e3, s.high * 1e3, kSearchRepeats);
    std::printf("grading with --jobs 5: median %.1f ms (%.1f to %.1f), %d repeats, wall time\n", g.median * 1e3,
                g.low * 1e3, g.high * 1e3, kGradingRepeats);
    std::printf("grading's CPU time, all threads: median %.1f ms (%.1f to %.1f)\n", c.median * 1e3, c.low * 1e3,
                c.high * 1e3);
    std::printf("search / grading's wall time: %.1f %%\n", 100 * s.median / g.median);
    return 0;
}
