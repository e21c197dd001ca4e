#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programfile/Loader.h"
#include "tests/programfile/TempFiles.h"
#include "tests/support/DrawingRecord.h"

namespace turing::testing {

// The worked example: seven lines ended by CR LF; rule 2's second separator is a tab.
inline constexpr std::string_view kWorkedExample = "Title line\r\nabba\r\n\r\n3\r\n2\r\n1 a b 1\r\n1 b\tR 0\r\n";

inline std::string Blanks(std::size_t n) { return std::string(n, '^'); }

inline std::vector<TRule> TableOf(const Machine& machine) { return machine.Rules.entries(); }

// A machine as start-up leaves it (head 0, counter 50), watched by a recorder.
class LoaderTest : public ::testing::Test {
protected:
    LoaderTest() {
        machine.View = &view;
        machine.TapeCounter = 50;
    }

    // Loads the bytes from a file; the error, if the load failed.
    std::optional<LoadError> load(std::string_view bytes) { return loadFile(files.write(bytes)); }

    std::optional<LoadError> loadFile(const std::string& fileName) {
        try {
            LoadProgram(machine, fileName);
        } catch (const LoadError& error) {
            return error;
        }
        return std::nullopt;
    }

    void loadOk(std::string_view bytes) {
        const auto error = load(bytes);
        ASSERT_FALSE(error) << error->what();
    }

    TempFolder files;
    DrawingRecord view;
    Machine machine;
};

}  // namespace turing::testing
