// A class with planted copies: renamed states, reordered rules, a rule or
// two changed, beside independent right solutions and the reference's copies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/runner/ClassFolder.h"
#include "tests/runner/RunnerProcess.h"

namespace turing::testing {
namespace {

const std::string kClass = Fixture("copies");

RunResult Grade(std::vector<std::string> options) {
    std::vector<std::string> args = {"--suite", "rotate.suite"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("class");
    return RunTuring(args, kClass);
}

// anna.mt is copied by kolya (states renamed, rules shuffled), lena (one
// rule changed) and misha (two changed); sasha renamed boris's; oleg and
// petr copied the reference; dima and gleb solved it their own way.
TEST(Copies, FlagsEveryPlantedCopyAndNoIndependentSolution) {
    const RunResult text = Grade({"--reference", "reference.mt"});
    EXPECT_EQ(text.status, 3);
    EXPECT_NE(text.out.find("\n\n2 groups of copies, one machine up to its states' numbers and its rules' order, or a "
                            "few rules apart:\n"
                            "  up to 2 rules apart: class/anna.mt, class/kolya.mt, class/lena.mt, class/misha.mt\n"
                            "  the same machine: class/boris.mt, class/sasha.mt\n\n"
                            "class/lena.mt case 1"),
              std::string::npos)
        << text.out;

    const std::vector<std::string> csv = Lines(Grade({"--reference", "reference.mt", "--format", "csv"}).out);
    ASSERT_EQ(csv.size(), 11u);
    EXPECT_TRUE(csv[0].ends_with(",case 5: 55,same_as"));
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"anna", "class/kolya.mt; class/lena.mt; class/misha.mt"},
        {"boris", "class/sasha.mt"},
        {"dima", ""},
        {"gleb", ""},
        {"kolya", "class/anna.mt; class/lena.mt; class/misha.mt"},
        {"lena", "class/anna.mt; class/kolya.mt; class/misha.mt"},
        {"misha", "class/anna.mt; class/kolya.mt; class/lena.mt"},
        {"oleg", ""},
        {"petr", ""},
        {"sasha", "class/boris.mt"},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(csv[i + 1].starts_with("class/" + rows[i].first + ".mt,")) << csv[i + 1];
        EXPECT_TRUE(csv[i + 1].ends_with("," + rows[i].second)) << csv[i + 1];
    }

    const nlohmann::json json = nlohmann::json::parse(Grade({"--reference", "reference.mt", "--format", "json"}).out);
    EXPECT_EQ(json["programs"][0]["same_as"], nlohmann::json({"class/kolya.mt", "class/lena.mt", "class/misha.mt"}));
    EXPECT_FALSE(json["programs"][2].contains("same_as"));
    EXPECT_EQ(json["copies"][1],
              nlohmann::json({{"programs", {"class/boris.mt", "class/sasha.mt"}}, {"rulesApart", 0}}));
}

TEST(Copies, WithoutTheReferenceItsCopiesAreFlaggedToo) {
    const RunResult text = Grade({});
    // petr's rule that halts is no longer the last: it halts a step sooner.
    EXPECT_NE(text.out.find("3 groups of copies"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("  up to 1 rule apart: class/oleg.mt, class/petr.mt\n"), std::string::npos) << text.out;
    // The reference itself among the references: boris's group is explained.
    const RunResult two = Grade({"--reference", "reference.mt", "--reference", "class/boris.mt"});
    EXPECT_NE(two.out.find("1 group of copies"), std::string::npos) << two.out;
    EXPECT_EQ(two.out.find("sasha.mt, "), std::string::npos) << two.out;
}

// In a Canvas download the rows carry the students' keys before the cases,
// and same_as stays the last column; a student's earlier attempt, listed
// and not graded, is no copy of the later one.
TEST(Copies, ACourseDownloadsRowsNameTheOthersToo) {
    const std::string anna = ReadFile(kClass + "/class/anna.mt");
    const std::string kolya = ReadFile(kClass + "/class/kolya.mt");
    const std::string dima = ReadFile(kClass + "/class/dima.mt");
    ClassFolder room("rotate.suite", ReadFile(kClass + "/rotate.suite"),
                     {{"class/ivanovaanna_4021_88001_lab2.mt", anna},
                      {"class/ivanovaanna_LATE_4021_88007_lab2-1.mt", anna},
                      {"class/petrovkolya_4022_88002_lab2.mt", kolya},
                      {"class/orlovdima_4023_88003_lab2.mt", dima}});
    const std::vector<std::string> csv = Lines(room.run({"--format", "csv", "class"}).out);
    ASSERT_EQ(csv.size(), 5u);
    EXPECT_TRUE(csv[0].starts_with("program,key,student,passed,")) << csv[0];
    EXPECT_TRUE(csv[0].ends_with(",same_as")) << csv[0];
    EXPECT_EQ(csv[1],
              "class/ivanovaanna_LATE_4021_88007_lab2-1.mt,4021,ivanovaanna,5,5,5,5,pass,pass,pass,pass,pass,"
              "class/petrovkolya_4022_88002_lab2.mt");
    EXPECT_EQ(csv[2], "class/orlovdima_4023_88003_lab2.mt,4023,orlovdima,5,5,5,5,pass,pass,pass,pass,pass,");
    EXPECT_TRUE(csv[3].ends_with(",class/ivanovaanna_LATE_4021_88007_lab2-1.mt")) << csv[3];
    // The earlier attempt's row of skipped cases gets an empty same_as too.
    EXPECT_EQ(csv[4], "class/ivanovaanna_4021_88001_lab2.mt,,,,,,,skipped,skipped,skipped,skipped,skipped,");
}

// Lines that name `name`.
std::vector<std::string> LinesNaming(const std::string& text, const std::string& name) {
    std::vector<std::string> lines;
    for (const std::string& line : Lines(text))
        if (line.find(name) != std::string::npos) lines.push_back(line);
    return lines;
}

// What reaches students (an autograder's results, the reports to hand back)
// and the gradebook, whose columns its import fixes, is the same for a
// program with a copy in the class as without.
TEST(Copies, StudentsAndGradebooksAreNotTold) {
    TempFolder out;
    const std::string anna = kClass + "/class/anna.mt";
    for (const char* format : {"gradescope", "gradebook", "junit"}) {
        for (const char* other : {"kolya", "dima"}) {
            const RunResult run = RunTuring({"--suite", kClass + "/rotate.suite", "--format", format, "--report-dir",
                                             out.path() + "/" + other, anna, kClass + "/class/" + other + ".mt"},
                                            out.path());
            EXPECT_EQ(run.status, 0) << run.err;
        }
        const RunResult withCopy =
            RunTuring({"--suite", kClass + "/rotate.suite", "--format", format, anna, kClass + "/class/kolya.mt"});
        const RunResult without =
            RunTuring({"--suite", kClass + "/rotate.suite", "--format", format, anna, kClass + "/class/dima.mt"});
        ASSERT_FALSE(LinesNaming(withCopy.out, "anna.mt").empty()) << format;
        EXPECT_EQ(LinesNaming(withCopy.out, "anna.mt"), LinesNaming(without.out, "anna.mt")) << format;
        EXPECT_EQ(withCopy.out.find("same_as"), std::string::npos) << format;
        const std::string report = ReadFile(out.path() + "/kolya/anna.mt.txt");
        EXPECT_NE(report.find("5 of 5"), std::string::npos) << report;
        EXPECT_EQ(report, ReadFile(out.path() + "/dima/anna.mt.txt")) << format;
    }
}

}  // namespace
}  // namespace turing::testing
