#include "suite/RerunCommand.h"

#include <cstring>
#include <utility>

#include "programfile/CodePage1251Table.h"
#include "text/ByteText.h"
#include "text/CodePage1251Text.h"
#include "text/Utf8Letters.h"

namespace turing::suite {

namespace {

bool PlainAscii(unsigned char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           (byte != 0 && std::strchr("_./:,+@%-", byte) != nullptr);
}

// Valid UTF-8 throughout, without a control character.
bool PrintableUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7F) return false;
            ++at;
            continue;
        }
        const std::size_t length = text::Utf8SequenceLength(bytes.substr(at));
        if (length == 0) return false;
        // C1 controls and the line and paragraph separators break lines too.
        const std::string_view sequence = bytes.substr(at, length);
        if ((byte == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0) || sequence == "\u2028" ||
            sequence == "\u2029")
            return false;
        at += length;
    }
    return true;
}

// A tape as the user types it: code page 1251 letters in UTF-8, which
// --tape turns back into the same bytes; empty when a byte has no printable
// character, so the tape is given byte for byte.
std::string TypedTape(std::string_view tape) {
    std::string typed;
    for (const char c : tape) {
        const auto byte = static_cast<unsigned char>(c);
        const char32_t character = CodePage1251Character(byte);
        if (byte < 0x20 || byte == 0x7F || character == 0) return {};
        typed += text::Utf8(character);
    }
    return typed;
}

// A tape for --tape and the checks: typed as UTF-8 where it can be, else byte for byte.
std::string TapeWord(std::string_view tape) {
    const std::string typed = TypedTape(tape);
    return ShellWord(typed.empty() && !tape.empty() ? std::string(tape) : typed);
}

}  // namespace

std::string ShellWord(std::string_view bytes) {
    bool plain = !bytes.empty();
    for (std::size_t at = 0; at < bytes.size() && plain;) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        const std::size_t length = byte < 0x80 ? 0 : text::Utf8SequenceLength(bytes.substr(at));
        // A Cyrillic letter means nothing to a shell; other characters may.
        if (length == 2 && (byte == 0xD0 || byte == 0xD1)) {
            at += length;
            continue;
        }
        plain = PlainAscii(byte);
        ++at;
    }
    if (plain) return std::string(bytes);
    if (PrintableUtf8(bytes)) {
        std::string word = "'";
        for (const char c : bytes) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return word + "'";
    }
    // Any other byte in octal through printf, which every POSIX shell has.
    std::string format;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '%') {
            format += "%%";
        } else if (byte < 0x20 || byte >= 0x7F || c == '\\' || c == '\'') {
            const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)),
                                  static_cast<char>('0' + ((byte >> 3) & 7)), static_cast<char>('0' + (byte & 7))};
            format.append(octal, sizeof octal);
        } else {
            format += c;
        }
    }
    return "\"$(printf '" + format + "')\"";
}

std::string RerunCommand(const std::string& program, std::string_view tape, const run::Expectations& expect,
                         std::optional<uint64_t> limit) {
    const std::pair<const char*, std::optional<std::string_view>> tapes[] = {
        {"the input", tape},
        {"the expected tape", expect.tape},
        {"the expected head symbol", expect.head ? std::optional(std::string_view(&*expect.head, 1)) : std::nullopt}};
    for (const auto& [what, bytes] : tapes)
        if (bytes && bytes->find('\0') != std::string_view::npos)
            return std::string("none: ") + what + " " + text::QuotedBytes(*bytes, '\'') +
                   " holds a NUL byte (\\x00), which no shell can hand to a command; the case runs only in the "
                   "suite";

    std::string command = "turing-run";
    if (limit) command += " --max-ticks " + std::to_string(*limit);
    command += " --tape " + TapeWord(tape);
    if (expect.tape) command += " --expect-tape " + TapeWord(*expect.tape);
    if (expect.state) command += " --expect-state " + std::to_string(*expect.state);
    if (expect.head) command += " --expect-head " + TapeWord({&*expect.head, 1});
    // Joined by '=', so that a place left of the written cells (-1) is not taken for an option.
    if (expect.at) command += " --expect-at=" + run::HeadPlaceWord(*expect.at);
    if (expect.halting == run::Halting::Required) command += " --expect-halt";
    if (expect.halting == run::Halting::Forbidden) command += " --expect-no-halt";
    // A name that begins with a dash would read as an option.
    command += ' ';
    command += ShellWord(program.starts_with('-') ? "./" + program : program);
    return command;
}

}  // namespace turing::suite
