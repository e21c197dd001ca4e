#include "check/SubmissionLayout.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace turing::check {

namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() && text.size() <= 18 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

uint64_t Number(std::string_view digits) {
    uint64_t value = 0;
    for (const char c : digits) value = value * 10 + static_cast<uint64_t>(c - '0');
    return value;
}

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<Student> Moodle(std::string_view name) {
    const std::size_t tag = name.find("_assignsubmission_");
    if (tag == std::string_view::npos) return std::nullopt;
    const std::string_view before = name.substr(0, tag);
    const std::size_t cut = before.rfind('_');
    if (cut == std::string_view::npos || cut == 0 || !AllDigits(before.substr(cut + 1))) return std::nullopt;
    return Student{Layout::Moodle, std::string(before.substr(cut + 1)), std::string(before.substr(0, cut))};
}

// "name[_LATE]_USERID_UPLOADID_FILE", a resubmission's FILE as "lab-1.mt".
std::optional<Student> Canvas(std::string_view name) {
    const std::size_t first = name.find('_');
    if (first == std::string_view::npos || first == 0) return std::nullopt;
    Student student{Layout::Canvas, {}, std::string(name.substr(0, first))};
    std::string_view rest = name.substr(first + 1);
    if (rest.starts_with("LATE_")) {
        student.late = 1;
        rest.remove_prefix(5);
    }
    const std::size_t user = rest.find('_');
    if (user == std::string_view::npos || !AllDigits(rest.substr(0, user))) return std::nullopt;
    const std::size_t upload = rest.find('_', user + 1);
    if (upload == std::string_view::npos || !AllDigits(rest.substr(user + 1, upload - user - 1)) ||
        upload + 1 == rest.size())
        return std::nullopt;
    student.key = std::string(rest.substr(0, user));
    student.upload = Number(rest.substr(user + 1, upload - user - 1));
    const std::string_view file = rest.substr(upload + 1);
    const std::string_view stem = file.substr(0, std::min(file.rfind('.'), file.size()));
    const std::size_t dash = stem.rfind('-');
    if (dash != std::string_view::npos && AllDigits(stem.substr(dash + 1)))
        student.attempt = Number(stem.substr(dash + 1));
    student.file =
        student.attempt ? std::string(stem.substr(0, dash)) + std::string(file.substr(stem.size())) : std::string(file);
    return student;
}

}  // namespace

const char* LayoutName(Layout layout) {
    switch (layout) {
    case Layout::Moodle: return "moodle";
    case Layout::Canvas: return "canvas";
    case Layout::Gradescope: return "gradescope";
    case Layout::None: break;
    }
    return "";
}

std::optional<Student> StudentOf(std::string_view name) {
    if (auto moodle = Moodle(name)) return moodle;
    constexpr std::string_view kGradescope = "submission_";
    if (name.starts_with(kGradescope) && AllDigits(name.substr(kGradescope.size())))
        return Student{Layout::Gradescope, std::string(name.substr(kGradescope.size())), {}};
    return Canvas(name);
}

std::optional<std::string> GradescopeName(const std::string& metadata, const std::string& key) {
    std::istringstream lines(metadata);
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() != ' ' && line.front() != '-') {
            inside = line == "submission_" + key + ":";
            continue;
        }
        const std::size_t tag = line.find(":name:");
        if (!inside || tag == std::string::npos) continue;
        std::string name = line.substr(tag + 6);
        name.erase(0, name.find_first_not_of(' '));
        if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front())
            name = name.substr(1, name.size() - 2);
        if (!name.empty()) return name;
    }
    return std::nullopt;
}

const char* LeftoverReason(std::string_view name) {
    if (name.starts_with("._")) return "a Mac archive's copy of a file's attributes";
    if (name == "__MACOSX") return "a Mac archive's folder of file attributes";
    if (name == ".DS_Store") return "a Mac folder's view settings";
    if (SameLetters(name, "Thumbs.db") || SameLetters(name, "desktop.ini")) return "a Windows folder's settings";
    if (name.starts_with('.')) return "a hidden file or folder";
    return nullptr;
}

}  // namespace turing::check
