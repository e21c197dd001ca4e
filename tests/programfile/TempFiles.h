#pragma once

#include <string>
#include <string_view>

namespace turing::testing {

// A fresh folder under the system's temp folder, removed with everything in
// it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // Writes the bytes to a new file in the folder and returns its path.
    std::string write(std::string_view bytes);
    std::string write(const std::string& name, std::string_view bytes);

private:
    std::string path_;
    int written_ = 0;
};

}  // namespace turing::testing
