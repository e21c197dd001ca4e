#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/runner/ClassFolder.h"
#include "tests/runner/RunnerProcess.h"
#include "text/NameOrder.h"

namespace turing::testing {
namespace {

namespace fs = std::filesystem;

// Halts after writing 0 on a 1, walks on for ever after a 2, finds no rule for anything else.
const std::string kTarget = ReadFile(Fixture("halt-walk-stuck.mt"));

// A class as a teacher keeps it: the suite beside the folder of
// submissions, graded from inside that folder.
struct Class : ClassFolder {
    explicit Class(std::string_view suite = "1\t0\n") : ClassFolder("lab.suite", suite) {
        fs::create_directory(path("class"));
    }
    void submit(const std::string& name, std::string_view text = {}) {
        write("class/" + name, text.empty() ? std::string_view(kTarget) : text);
    }
    RunResult run(const std::vector<std::string>& args) const { return ClassFolder::run(args, "class"); }
};

// The first field of each CSV row after the header, as a spreadsheet reads it.
std::vector<std::string> FirstFields(const std::string& csv) {
    std::vector<std::string> fields;
    bool header = true;
    for (std::size_t at = 0; at < csv.size();) {
        std::string field;
        if (csv[at] == '"') {
            // Inside quotes a doubled quote stands for one. For "a""b" the loop takes a, takes the
            // first inner quote and skips the second, takes b, and stops at the closing quote
            // because no other follows it. Commas on the way are kept.
            for (++at; !(csv[at] == '"' && csv[at + 1] != '"'); ++at) {
                field += csv[at];
                if (csv[at] == '"') ++at;
            }
            ++at;
        } else {
            const std::size_t end = csv.find(',', at);
            field = csv.substr(at, end - at);
            at = end;
        }
        if (!header) fields.push_back(field);
        header = false;
        at = csv.find('\n', at) + 1;
    }
    return fields;
}

// A spreadsheet takes a cell that starts with =, +, - or @ for a formula, so such a name gets an
// apostrophe in front. The same signs later in a name stay as they are.
TEST(ClassCsv, NameThatASpreadsheetWouldRunIsText) {
    struct Name {
        std::string file;
        std::string cell;
    };
    const std::vector<Name> names = {
        {"=HYPERLINK(\"x.example\",\"grade\").mt", "'=HYPERLINK(\"x.example\",\"grade\").mt"},
        {"+7 999 123.mt", "'+7 999 123.mt"},
        {"-orlov.mt", "'-orlov.mt"},
        {"@orlova.mt", "'@orlova.mt"},
        {"\tpetrov.mt", "\\x09petrov.mt"},  // controls in a name are shown escaped
        {"\rsidorov.mt", "\\x0Dsidorov.mt"},
        {"ivanov=+-@.mt", "ivanov=+-@.mt"},
    };
    Class room;
    // Without the "--" the file name that starts with a hyphen would be read as an option.
    std::vector<std::string> args = {"--format", "csv", "--"};
    std::vector<std::string> cells;
    for (const Name& name : names) {
        room.submit(name.file);
        args.push_back(name.file);
        cells.push_back(name.cell);
    }
    const RunResult run = room.run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FirstFields(run.out), cells) << run.out;
}

TEST(ClassReportDir, NeverInAGradedFolderNorOverAFileOfAnotherAuthor) {
    struct Refused {
        std::vector<std::string> reportDirAndProgram;
        std::string message;
    };
    const std::vector<Refused> refused = {
        {{"class3", "class3"}, "the report folder 'class3' is in 'class3', which holds programs being graded"},
        {{"class3/back", "class3"}, "the report folder 'class3/back' is in 'class3', which holds programs"},
        {{"./class3/", "class3"}, "the report folder './class3/' is in 'class3', which holds programs"},
        {{"class3", "class3/ivanov.mt"}, "the report folder 'class3' is in 'class3', which holds programs"},
        {{".", "lab.suite"}, "the report folder '.' is in '.', which holds programs"},
        // Not made yet, or reached through a link, it would still be made inside.
        {{"back", "lab.suite"}, "the report folder 'back' is in '.', which holds programs"},
        {{"back/deeper", "lab.suite"}, "the report folder 'back/deeper' is in '.', which holds programs"},
        {{"to-class3/back", "class3"}, "the report folder 'to-class3/back' is in 'class3', which holds programs"},
        {{"class3/back", "to-class3"}, "the report folder 'class3/back' is in 'to-class3', which holds programs"},
        {{"class3/ivanov.mt", "class3/ivanov.mt"}, "the report folder 'class3/ivanov.mt' is in 'class3'"},
        {{"notes", "class3"},
         "the report folder already holds 'notes/ivanov.mt.txt', which is no report of turing-run"},
    };
    Class room;
    fs::create_directory(room.path("class3"));
    room.dir.write("class3/ivanov.mt", kTarget);
    room.dir.write("class3/ivanov.mt.txt", kTarget);  // a submission saved by a text editor
    fs::create_directory(room.path("notes"));
    room.dir.write("notes/ivanov.mt.txt", "my own notes");
    fs::create_directory_symlink("class3", room.path("to-class3"));
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.reportDirAndProgram.front());
        const RunResult run = RunTuring(
            {"--suite", "lab.suite", "--report-dir", r.reportDirAndProgram[0], "--", r.reportDirAndProgram[1]},
            room.dir.path());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
        EXPECT_EQ(FolderNames(room.path("class3")), (std::vector<std::string>{"ivanov.mt", "ivanov.mt.txt"}));
        EXPECT_FALSE(fs::exists(room.path("back")));
        EXPECT_EQ(ReadFile(room.path("class3/ivanov.mt.txt")), kTarget);
        EXPECT_EQ(ReadFile(room.path("notes/ivanov.mt.txt")), "my own notes");
    }

    // Outside the class, a second run grades the same programs and replaces its own reports.
    const std::vector<std::string> args = {"--suite", "lab.suite", "--report-dir", "back", "class3"};
    const RunResult first = RunTuring(args, room.dir.path());
    EXPECT_EQ(first.status, 0) << first.err;
    const RunResult second = RunTuring(args, room.dir.path());
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(FolderNames(room.path("back")), (std::vector<std::string>{"ivanov.mt.txt", "ivanov.mt.txt.txt"}));
}

TEST(ClassFolders, AFolderPerStudentIsOneSubmission) {
    Class room("1\t0\n2\t*\tticks=100\n");
    room.submit("Anna.mt");
    for (const char* student : {"Иванов", "лебедева", "борис", "ёлкин", ".git"})
        fs::create_directory(room.path("class/") + student);
    room.submit("Иванов/lab1.mt");
    room.submit("Иванов/notes.txt", "notes");
    room.submit("лебедева/lab1.mt");
    room.submit("лебедева/lab1-final.mt");
    room.submit("борис/onlinetext.html", "<p>sorry, late</p>");
    room.submit("ёлкин/lab1.MT.txt");

    const RunResult run = room.run({"--format", "csv", "--report-dir", "../back", "."});
    EXPECT_EQ(run.status, 3) << run.err;
    // The programs, then the entries skipped.
    EXPECT_EQ(FirstFields(run.out),
              (std::vector<std::string>{"./Anna.mt", "./борис", "./ёлкин/lab1.MT.txt", "./Иванов/lab1.mt", "./лебедева",
                                        "./.git", "./Иванов/notes.txt"}))
        << run.out;
    EXPECT_EQ(run.err, "");
    // Handed back under the student's name; a folder without exactly one program says why.
    EXPECT_EQ(FolderNames(room.path("back")),
              (std::vector<std::string>{"Anna.mt.txt", "Иванов.txt", "борис.txt", "лебедева.txt", "ёлкин.txt"}));
    EXPECT_NE(ReadFile(room.path("back/борис.txt"))
                  .find("борис, every case: load: борис: error: Submission folder holds no program file: a name "
                        "ending in .mt or .mt.txt; its one file, onlinetext.html, does not load as one"),
              std::string::npos);
    EXPECT_NE(
        ReadFile(room.path("back/лебедева.txt"))
            .find(
                "лебедева, every case: load: лебедева: error: Submission folder holds 2 program files (lab1-final.mt, lab1.mt): "
                "a submission is one program"),
        std::string::npos);
}

TEST(ClassNames, SortedAsPeopleSortThem) {
    std::vector<std::string> names = {"лебедева.mt", "Zed.mt",    "\xFF.mt",     "ёлкин.mt", "Иванов.mt",
                                      "anna.mt",     "Ёжиков.mt", "жанна.mt",    "Елена.mt", "BORIS.mt",
                                      "Борис.mt",    "boris.mt",  "Ångström.mt", "Ωmega.mt", "alpha.mt"};
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return text::NameBefore(a, b); });
    // Latin comes before Greek and Greek before Cyrillic, in capitals and small letters alike. The
    // letter ё sorts with е and so before ж, though its code point lies after я. Of two names that
    // differ only in case, the capitals go first. The byte FF is not valid UTF-8 and goes last.
    EXPECT_EQ(names, (std::vector<std::string>{"alpha.mt", "anna.mt", "BORIS.mt", "boris.mt", "Zed.mt", "Ångström.mt",
                                               "Ωmega.mt", "Борис.mt", "Елена.mt", "Ёжиков.mt", "ёлкин.mt", "жанна.mt",
                                               "Иванов.mt", "лебедева.mt", "\xFF.mt"}));
}

TEST(ClassPoints, ACaseWithoutPointsInformsAndDecidesNothing) {
    Class room("1\t0\n2\t*\tticks=100\tpoints=0\n");
    room.submit("anna.mt");
    const RunResult run = room.run({"."});
    EXPECT_EQ(run.status, 0) << run.out;
    // The passed column counts cases, 1 of 2, and the score counts points: case 1 earns its 1 of
    // 1, case 2 adds 0 of 0. So the verdict is pass although case 2 ran into its limit of 100
    // ticks.
    EXPECT_NE(run.out.find("program    passed score 1     2\n./anna.mt  1/2    1/1   pass  limit\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("1 of 1 program passed every case (cases with points=0 inform and do not count).\n"),
              std::string::npos)
        << run.out;
}

// The text report keeps its lines in memory: a read-only temporary folder changes nothing.
TEST(ClassText, ReportNeedsNoTemporaryFolder) {
    // unshare -r makes the user root in a new user namespace and -m gives it mounts of its own, so
    // /tmp can be made read-only without real root rights and without touching it for other
    // processes.
    if (std::system("unshare -rm true 2>/dev/null") != 0) GTEST_SKIP() << "no user namespaces here";
    Class room("1\t0\n2\t*\tticks=100\n");
    room.submit("anna.mt");
    room.submit("boris.mt", "bad\r\n1\r\n\r\n1\r\nz\r\n");
    const RunResult normal = room.run({"."});
    const std::string out = room.path("out");
    // /tmp is first bound onto itself, which gives a mount that can be turned read-only on its
    // own. The outer shell opens the output file before that happens, so the report can still be
    // written even if that file lies in /tmp.
    const std::string command = "cd '" + room.path("class") +
                                "' && unshare -rm sh -c 'mount --bind /tmp /tmp && mount -o remount,bind,ro /tmp && "
                                "exec \"$0\" \"$@\"' " TURING_RUN_PATH " --suite ../lab.suite . >'" +
                                out + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << ReadFile(out);
    // The file holds standard error too, so this also demands that nothing was printed there.
    EXPECT_EQ(ReadFile(out), normal.out);
}

}  // namespace
}  // namespace turing::testing
