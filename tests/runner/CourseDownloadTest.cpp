#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "check/SubmissionLayout.h"
#include "tests/runner/ClassFolder.h"
#include "tests/runner/RunnerProcess.h"

namespace turing::testing {
namespace {

using check::Layout;

// Passes both cases of kSuite: halts writing 0 on a 1, walks on for ever after a 2.
const std::string kRight = ReadFile(Fixture("halt-walk-stuck.mt"));
// Leaves the 1 it reads and halts, and finds no rule on a 2: fails both.
constexpr std::string_view kWrong = "wrong\r\n1\r\n\r\n1\r\n1\r\n1 1 1 0\r\n";
// What a Mac's archiver keeps beside each file; graded, it would not load.
constexpr std::string_view kAppleDouble = "\x00\x05\x16\x07\x00\x02\x00\x00Mac OS X";
constexpr std::string_view kSuite = "1\t0\n2\t*\thalt=no\tticks=100\n";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

TEST(CourseLayout, TheStudentADownloadsNameCarries) {
    struct Case {
        std::string name;
        Layout layout;
        std::string key;
        std::string student;
        uint64_t late, attempt, upload;
    };
    const Case cases[] = {
        {"Anna Ivanova_1234_assignsubmission_file_", Layout::Moodle, "1234", "Anna Ivanova", 0, 0, 0},
        {"Анна Иванова_77_assignsubmission_file_lab2.mt", Layout::Moodle, "77", "Анна Иванова", 0, 0, 0},
        {"ivanovaanna_4021_88001_lab2.mt", Layout::Canvas, "4021", "ivanovaanna", 0, 0, 88001},
        {"ivanovaanna_LATE_4021_88007_lab2-2.mt", Layout::Canvas, "4021", "ivanovaanna", 1, 2, 88007},
        {"ivanovaanna_4021_88003_lab2-1.mt.txt", Layout::Canvas, "4021", "ivanovaanna", 0, 0, 88003},
        {"submission_998877", Layout::Gradescope, "998877", "", 0, 0, 0},
        {"lab2.mt", Layout::None, "", "", 0, 0, 0},
        {"ivanova_lab2.mt", Layout::None, "", "", 0, 0, 0},
        {"a_12_b_lab.mt", Layout::None, "", "", 0, 0, 0},
        {"Anna_x1_assignsubmission_file_", Layout::None, "", "", 0, 0, 0},
        {"submission_12a", Layout::None, "", "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto student = check::StudentOf(c.name).value_or(check::Student{});
        EXPECT_EQ(student.layout, c.layout);
        EXPECT_EQ(student.key, c.key);
        EXPECT_EQ(student.name, c.student);
        EXPECT_EQ(student.late, c.late);
        EXPECT_EQ(student.attempt, c.attempt);
        EXPECT_EQ(student.upload, c.upload);
        EXPECT_EQ(student.file, c.layout != Layout::Canvas ? ""
                                : c.name.ends_with(".txt") ? "lab2-1.mt.txt"
                                                           : "lab2.mt");
    }
}

// Moodle's "download all submissions": a folder per student, unpacked from a Mac's zip.
TEST(CourseMoodle, LeftoversSkippedAndEveryStudentARowOfTheGradebook) {
    ClassFolder room("lab2.suite", kSuite,
                     {{"class/Anna Ivanova_101_assignsubmission_file_/lab2.mt", kRight},
                      {"class/Anna Ivanova_101_assignsubmission_file_/._lab2.mt", kAppleDouble},
                      {"class/__MACOSX/Anna Ivanova_101_assignsubmission_file_/._lab2.mt", kAppleDouble},
                      {"class/.DS_Store", kAppleDouble},
                      {"class/Boris Petrov_102_assignsubmission_file_/lab2.txt", kRight},
                      {"class/Boris Petrov_102_assignsubmission_file_/Thumbs.db", kAppleDouble},
                      {"class/Vera Orlova_103_assignsubmission_file_/lab2.pdf", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"},
                      {"class/Gleb Sokolov_104_assignsubmission_file_/lab2.mt", kWrong}});

    const RunResult gradebook = room.run({"--format", "gradebook", "class"});
    EXPECT_EQ(gradebook.status, 3) << gradebook.err;
    EXPECT_EQ(gradebook.out, std::string(kBom) +
                                 "Identifier,Full name,Grade,Maximum Grade\n"
                                 "Participant 101,Anna Ivanova,2,2\n"
                                 "Participant 102,Boris Petrov,2,2\n"
                                 "Participant 104,Gleb Sokolov,0,2\n"
                                 "Participant 103,Vera Orlova,0,2\n");
    EXPECT_EQ(gradebook.err,
              "turing-run: skipped class/.DS_Store (a Mac folder's view settings)\n"
              "turing-run: skipped class/__MACOSX (a Mac archive's folder of file attributes)\n"
              "turing-run: skipped class/Anna Ivanova_101_assignsubmission_file_/._lab2.mt (a Mac archive's copy of "
              "a file's attributes)\n"
              "turing-run: skipped class/Boris Petrov_102_assignsubmission_file_/Thumbs.db (a Windows folder's "
              "settings)\n");

    // As a shell's * in the class folder names them: each student's folder a submission, __MACOSX none.
    const RunResult starred =
        room.run({"--format", "gradebook", "--", "__MACOSX", "Anna Ivanova_101_assignsubmission_file_",
                  "Boris Petrov_102_assignsubmission_file_"},
                 "class");
    EXPECT_EQ(starred.out, std::string(kBom) +
                               "Identifier,Full name,Grade,Maximum Grade\n"
                               "Participant 101,Anna Ivanova,2,2\n"
                               "Participant 102,Boris Petrov,2,2\n")
        << starred.err;

    // The text report says what it graded unasked and what it left out, and counts neither.
    const RunResult text = room.run({"class"});
    EXPECT_EQ(text.err, "");
    for (const char* line :
         {"\n2 of 4 programs passed every case.\n1 of 4 programs did not load; the cases below count the 3 that did.\n",
          "\nclass/Boris Petrov_102_assignsubmission_file_/lab2.txt: graded lab2.txt, the student's one file, though a "
          "program's name ends in .mt or .mt.txt\n",
          "\nskipped class/__MACOSX (a Mac archive's folder of file attributes), not counted\n",
          "class/Vera Orlova_103_assignsubmission_file_, every case: load: class/Vera "
          "Orlova_103_assignsubmission_file_: error: Submission folder holds no program file: a name ending in .mt "
          "or .mt.txt; its one file, lab2.pdf, does not load as one: "})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << "\n" << text.out;

    // --check takes the same files: no finding about a leftover.
    const RunResult checked = RunTuring({"--check", "class"}, room.dir.path());
    EXPECT_EQ(checked.out.find("._lab2.mt"), std::string::npos) << checked.out;
    EXPECT_EQ(checked.out.find("Thumbs.db"), std::string::npos) << checked.out;
}

// Canvas's download: flat files, a resubmission as -1, a late one marked _LATE_.
TEST(CourseCanvas, TheLatestAttemptIsGradedAndTheEarlierListed) {
    ClassFolder room("lab2.suite", kSuite,
                     {{"class/ivanovaanna_4021_88001_lab2.mt", kWrong},
                      {"class/ivanovaanna_LATE_4021_88007_lab2-1.mt", kRight},
                      {"class/._ivanovaanna_4021_88001_lab2.mt", kAppleDouble},
                      {"class/petrovboris_4022_88002_lab2.txt", "I could not do it, sorry\n"},
                      {"class/orlovavera_4023_88003_lab2.mt", kRight},
                      {"class/orlovavera_4023_88004_notes.docx", "PK\x03\x04"},
                      {"class/desktop.ini", "[.ShellClassInfo]\r\n"}});

    const RunResult gradebook = room.run({"--format", "gradebook", "class"});
    EXPECT_EQ(gradebook.out, std::string(kBom) +
                                 "Student,ID,SIS User ID,SIS Login ID,Section,lab2\n"
                                 "    Points Possible,,,,,2\n"
                                 "ivanovaanna,4021,,,,2\n"
                                 "orlovavera,4023,,,,2\n"
                                 "petrovboris,4022,,,,0\n");

    // The report handed back names the file as the student handed it in.
    const TempFolder back;
    room.run({"--format", "csv", "--report-dir", back.path(), "class"});
    EXPECT_EQ(Lines(ReadFile(back.path() + "/ivanovaanna_LATE_4021_88007_lab2-1.mt.txt")).front(),
              "turing-run --suite lab2.suite: the report on lab2.mt");

    const RunResult json = room.run({"--format", "json", "class"});
    ASSERT_EQ(json.status, 3) << json.err;
    EXPECT_EQ(json.err, "");
    const auto report = nlohmann::json::parse(json.out);
    ASSERT_EQ(report["programs"].size(), 3U);
    EXPECT_EQ(report["programs"][0]["program"], "class/ivanovaanna_LATE_4021_88007_lab2-1.mt");
    EXPECT_EQ(report["programs"][0]["student"],
              nlohmann::json({{"layout", "canvas"}, {"key", "4021"}, {"name", "ivanovaanna"}}));
    // The reason names the line and what the loader found there, as --check would.
    EXPECT_EQ(report["programs"][2]["cases"][0]["found"]["error"],
              "Not a program file: a program's name ends in .mt or .mt.txt, and it does not load as one: line 1: Lines "
              "end in LF; program files need CR LF or CR line ends: the file reads as one line and ends before the "
              "rule count of line 5; save it with CR LF line ends or convert it with unix2dos")
        << report["programs"][2];
    std::vector<std::string> skipped;
    for (const auto& entry : report["skipped"])
        skipped.push_back(entry["path"].get<std::string>() + " (" + entry["why"].get<std::string>() + ")");
    EXPECT_EQ(skipped, (std::vector<std::string>{
                           "class/._ivanovaanna_4021_88001_lab2.mt (a Mac archive's copy of a file's attributes)",
                           "class/desktop.ini (a Windows folder's settings)",
                           "class/ivanovaanna_4021_88001_lab2.mt (an earlier attempt of student 4021; "
                           "class/ivanovaanna_LATE_4021_88007_lab2-1.mt is graded)",
                           "class/orlovavera_4023_88004_notes.docx (another file of student 4023; "
                           "class/orlovavera_4023_88003_lab2.mt is graded)"}));
}

// Gradescope's export: a folder per submission, the names in submission_metadata.yml.
TEST(CourseGradescope, KeysAndNamesFromTheExportsMetadata) {
    ClassFolder room("lab2.suite", kSuite,
                     {{"class/submission_metadata.yml",
                       "submission_5001:\n  :submitters:\n  - :name: Anna Ivanova\n    :sid: '17'\n"
                       "submission_5002:\n  :submitters:\n  - :name: \"Boris, Petrov\"\n"},
                      {"class/submission_5001/lab2.mt", kRight},
                      {"class/submission_5001/._lab2.mt", kAppleDouble},
                      {"class/submission_5002/work/lab2.mt", kRight},
                      {"class/submission_5002/lab2.mt", kWrong}});

    const RunResult gradebook = room.run({"--format", "gradebook", "class"});
    EXPECT_EQ(gradebook.out, std::string(kBom) +
                                 "key,name,score,max\n"
                                 "5001,Anna Ivanova,2,2\n"
                                 "5002,\"Boris, Petrov\",0,2\n");
    const RunResult csv = room.run({"--format", "csv", "class"});
    EXPECT_EQ(csv.out,
              "program,key,student,passed,total,score,max,case 1: 1,case 2: 2\n"
              "class/submission_5001/lab2.mt,5001,Anna Ivanova,2,2,2,2,pass,pass\n"
              "class/submission_5002/lab2.mt,5002,\"Boris, Petrov\",0,2,0,2,tape,stuck\n"
              "class/submission_metadata.yml,,,,,,,skipped,skipped\n"
              "class/submission_5001/._lab2.mt,,,,,,,skipped,skipped\n"
              "class/submission_5002/work,,,,,,,skipped,skipped\n");
}

}  // namespace
}  // namespace turing::testing
