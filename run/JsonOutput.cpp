#include "run/JsonOutput.h"

#include "run/Session.h"

namespace turing::run {

namespace {

// By hand, not nlohmann: a huge tape is streamed in pieces; labels and rules keep its \u00XX escape.
void AppendEscaped(std::string& out, std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x7F || b == '"' || b == '\\') {
            out += "\\u00";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        } else {
            out += c;
        }
    }
}

// Writes a JSON string piece by piece: a tape can take most of the memory
// there is, and its escaped copy would not fit beside it.
void WriteJsonString(std::ostream& out, std::string_view bytes) {
    constexpr std::size_t kPiece = 1 << 14;
    std::string piece;
    out << '"';
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        piece.clear();
        AppendEscaped(piece, bytes.substr(at, kPiece));
        out << piece;
    }
    out << '"';
}

const char* Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string JsonString(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + 2);
    out += '"';
    AppendEscaped(out, bytes);
    out += '"';
    return out;
}

void WriteJson(std::ostream& out, const Session& session) {
    const Machine& m = session.machine();
    const LabelView& view = session.view();

    out << "{\n";
    out << "  \"Tape\": ";
    WriteJsonString(out, m.Tape.view());
    out << ",\n";
    out << "  \"HeadPos\": " << m.HeadPos << ",\n";
    out << "  \"TapeCounter\": " << m.TapeCounter << ",\n";
    out << "  \"CurState\": " << m.CurState << ",\n";
    out << "  \"CallCount\": " << m.CallCount << ",\n";
    out << "  \"Running\": " << Bool(m.Running) << ",\n";
    out << "  \"Moving\": " << Bool(m.Moving) << ",\n";
    out << "  \"MovePhase\": " << m.MovePhase << ",\n";
    out << "  \"RuleCount\": " << m.RuleCount << ",\n";
    out << "  \"Rules\": [";
    for (std::size_t i = 0; i < m.Rules.size(); ++i) {
        const TRule& r = m.Rules[i];
        out << (i ? ", " : "") << '[' << r.FromState << ", " << JsonString({&r.Action, 1}) << ", "
            << JsonString({&r.Symbol, 1}) << ", " << r.ToState << ']';
    }
    out << "],\n";
    const std::pair<const char*, StatusLabel> labels[] = {
        {"Label3", StatusLabel::Label3},   {"Label4", StatusLabel::Label4},   {"Label6", StatusLabel::Label6},
        {"Label12", StatusLabel::Label12}, {"Label14", StatusLabel::Label14},
    };
    for (const auto& [name, label] : labels) out << "  \"" << name << "\": " << JsonString(view.text(label)) << ",\n";
    auto stringArray = [&out](const char* name, const std::vector<std::string>& items) {
        out << "  \"" << name << "\": [";
        for (std::size_t i = 0; i < items.size(); ++i) out << (i ? ", " : "") << JsonString(items[i]);
        out << "],\n";
    };
    stringArray("ListBox1", view.ruleList());
    stringArray("Errors", session.errors());
    out << "  \"Steps\": " << session.steps() << ",\n";
    out << "  \"Ticks\": " << session.ticks() << "\n";
    out << "}\n";
}

}  // namespace turing::run
