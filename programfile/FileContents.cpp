#include "programfile/FileContents.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "programfile/FileSource.h"
#include "programfile/IoErrors.h"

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

}  // namespace

FileContents ReadProgramFile(const std::string& fileName) {
    try {
        return ReadAll(fileName);
    } catch (const std::bad_alloc&) {
        throw OutOfMemory();
    } catch (const std::length_error&) {
        throw OutOfMemory();
    }
}

}  // namespace turing
