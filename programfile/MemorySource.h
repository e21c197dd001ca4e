/*
 * Lets a load read a program text in memory as it would a file, forwarding copies and places to
 * the text and keeping just the sequential read position itself.
 */
#pragma once

#include "programfile/ByteSource.h"
#include "programfile/ProgramText.h"

namespace turing {

// Reads a program held in memory; nothing in it can fail.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(const ProgramText& text) : text_(text) {}

    std::size_t Read(char* buffer, std::size_t capacity) override;
    std::size_t ReadAt(uint64_t offset, char* buffer, std::size_t capacity) override {
        return text_.CopyAt(offset, buffer, capacity);
    }
    // The subtraction is unsigned, so read_ must not pass size().
    uint64_t Remaining() const override { return text_.size() - read_; }
    void Close() override {}

    SourcePlace PlaceOf(uint64_t offset) const override { return text_.PlaceOf(offset); }
    void ScanFile(uint64_t end, const std::function<void(std::string_view, uint64_t)>& take) override;
    FileSpan TapeLineSpan(uint64_t begin, uint64_t end) const override { return text_.TapeLineSpan(begin, end); }

private:
    // A reference, not a copy: the text must outlive this source.
    const ProgramText& text_;
    uint64_t read_ = 0;
};

}  // namespace turing
