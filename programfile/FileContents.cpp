#include "programfile/FileContents.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "programfile/FileSource.h"
#include "programfile/IoErrors.h"
#include "programfile/Loader.h"
#include "programfile/ProgramText.h"

namespace turing {

namespace {

FileContents ReadAll(const std::string& fileName) {
    FileSource file(fileName);
    // One byte more than the size at the open, so the read that finds the
    // end needs no room of its own; a file that grows meanwhile is read to
    // its new end.
    std::size_t capacity = static_cast<std::size_t>(file.Remaining()) + 1;
    // Left uninitialised: the reads fill it.
    std::unique_ptr<char[]> bytes(new char[capacity]);
    std::size_t size = 0;
    for (;;) {
        if (size == capacity) {
            const std::size_t larger = capacity * 2;
            std::unique_ptr<char[]> grown(new char[larger]);
            std::memcpy(grown.get(), bytes.get(), size);
            bytes = std::move(grown);
            capacity = larger;
        }
        const std::size_t n = file.Read(bytes.get() + size, capacity - size);
        if (n == 0) break;
        size += n;
    }
    file.Close();
    return FileContents(std::move(bytes), size);
}

// Where a load of `bytes` stops reading: after its last rule, or where it fails.
uint64_t LoadStop(std::string_view bytes) {
    Machine machine;
    LoadTrace trace;
    try {
        LoadProgramTextTraced(machine, ProgramText(bytes), trace);
        return trace.stop;
    } catch (const LoadError& error) {
        return error.location().offset;
    }
}

// Read in pieces that double, each time as far as the bytes read so far show
// that a load needs, until the load stops well inside them or the file ends.
ProgramPart ReadPart(const std::string& fileName) {
    FileSource file(fileName);
    const auto upTo = [&file](std::size_t size, std::size_t wanted) {
        return static_cast<std::size_t>(std::min<uint64_t>(wanted, size + file.Remaining() + 1));
    };
    std::size_t capacity = upTo(0, kWholeProgramRead + 1);
    std::unique_ptr<char[]> bytes(new char[capacity]);
    std::size_t size = 0;
    for (;;) {
        while (size < capacity) {
            const std::size_t n = file.Read(bytes.get() + size, capacity - size);
            if (n == 0) {
                file.Close();
                return {FileContents(std::move(bytes), size), true};
            }
            size += n;
        }
        if (size > kWholeProgramRead && LoadStop({bytes.get(), size}) + kReadPastLoad <= size) {
            file.Close();
            return {FileContents(std::move(bytes), size), false};
        }
        const std::size_t larger = upTo(size, capacity * 2);
        std::unique_ptr<char[]> grown(new char[larger]);
        std::memcpy(grown.get(), bytes.get(), size);
        bytes = std::move(grown);
        capacity = larger;
    }
}

template <typename Result>
Result OutOfMemoryAsLoadError(Result (*read)(const std::string&), const std::string& fileName) {
    try {
        return read(fileName);
    } catch (const std::bad_alloc&) {
        throw OutOfMemory();
    } catch (const std::length_error&) {
        throw OutOfMemory();
    }
}

}  // namespace

FileContents ReadProgramFile(const std::string& fileName) { return OutOfMemoryAsLoadError(ReadAll, fileName); }

ProgramPart ReadProgramPart(const std::string& fileName) { return OutOfMemoryAsLoadError(ReadPart, fileName); }

}  // namespace turing
