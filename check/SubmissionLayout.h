#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace turing::check {

// The learning system whose "download all submissions" named a file or folder.
enum class Layout { None, Moodle, Canvas, Gradescope };

// "moodle", "canvas", "gradescope", or "" for None.
const char* LayoutName(Layout layout);

// Who handed a submission in, as the download's names tell it.
struct Student {
    Layout layout = Layout::None;
    std::string key;   // Moodle's participant number, Canvas's user id, Gradescope's submission id
    std::string name;  // as the download spells it; empty when it does not say
    // Later attempts rank higher: Canvas's _LATE_, then its -1, -2 before the
    // extension, then its upload id.
    uint64_t late = 0;
    uint64_t attempt = 0;
    uint64_t upload = 0;
    // The file's name as the student handed it in, where the download renamed
    // it (Canvas's FILE, without the -1 of a resubmission); empty otherwise.
    std::string file = {};
};

// The student a file or folder name carries: Moodle's
// "Full Name_PARTICIPANT_assignsubmission_file_[FILE]", Canvas's
// "name[_LATE]_USERID_UPLOADID_FILE" or Gradescope's "submission_ID".
std::optional<Student> StudentOf(std::string_view name);

// The submitters' names in Gradescope's submission_metadata.yml, by
// submission id ("submission_ID" keys, the first ":name:" under each).
std::optional<std::string> GradescopeName(const std::string& metadata, const std::string& key);

// Added by an operating system or an archiver, never by a student: "._NAME"
// and the other hidden names, __MACOSX, Thumbs.db, desktop.ini. Why, or null.
const char* LeftoverReason(std::string_view name);

}  // namespace turing::check
