#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace turing::text {

// The length of the well-formed UTF-8 sequence of two to four bytes at the
// start of `bytes`, or 0.
std::size_t Utf8SequenceLength(std::string_view bytes);

// The code point of a well-formed UTF-8 sequence, as Utf8SequenceLength
// measures it, or of one ASCII byte.
char32_t Utf8CodePoint(std::string_view sequence);

// The bytes of the first UTF-8 letter (a well-formed sequence of two to four
// bytes) in `bytes`, as a view into it. Program files are single-byte code
// page 1251, where such a letter reads as two to four characters; Russian text
// in that code page practically never forms one.
std::optional<std::string_view> FirstUtf8Letter(std::string_view bytes);

}  // namespace turing::text
