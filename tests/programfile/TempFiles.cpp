#include "tests/programfile/TempFiles.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace turing::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "programfile-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the folder's real name only after this
    // call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::write(std::string_view bytes) {
    char name[32];
    // The counter goes up before it is used: names run f1.mt, f2.mt and so on.
    std::snprintf(name, sizeof name, "f%d.mt", ++written_);
    return write(std::string(name), bytes);
}

std::string TempFolder::write(const std::string& name, std::string_view bytes) {
    std::string file = path_ + "/" + name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file);
    return file;
}

}  // namespace turing::testing
