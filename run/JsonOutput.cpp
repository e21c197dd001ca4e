#include "run/JsonOutput.h"

#include <optional>

#include "check/FindingText.h"
#include "core/LoopSeeker.h"
#include "core/MachineFields.h"
#include "form/DesignedNames.h"
#include "run/RunEnding.h"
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

void WriteJsonValue(std::ostream& out, int32_t value) { out << value; }
void WriteJsonValue(std::ostream& out, bool value) { out << (value ? "true" : "false"); }
void WriteJsonValue(std::ostream& out, const TapeBuffer& tape) { WriteJsonString(out, tape.view()); }

// Every entry from 0 on, each [FromState, Action, Symbol, ToState].
void WriteJsonValue(std::ostream& out, const RuleTable& rules) {
    out << '[';
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const TRule& r = rules[i];
        out << (i ? ", " : "") << '[' << r.FromState << ", " << JsonString({&r.Action, 1}) << ", "
            << JsonString({&r.Symbol, 1}) << ", " << r.ToState << ']';
    }
    out << ']';
}

// How a run left to go until idle ended, in one word.
const char* OutcomeWord(const Session& session) {
    const Machine& m = session.machine();
    if (session.outOfMemory()) return "memory";
    if (Halted(session)) return "halted";
    if (m.Idle()) return "stopped";
    if (m.Stuck()) return "stuck";
    if (session.loop()) return "loops";
    return "limit";
}

void WriteLoop(std::ostream& out, const std::optional<Loop>& loop) {
    if (!loop) {
        out << "null";
        return;
    }
    out << "{\"kind\": \"" << LoopKindWord(*loop) << "\", \"fromStep\": " << loop->fromStep
        << ", \"period\": " << loop->period << ", \"shift\": " << loop->shift;
    if (loop->kind == LoopKind::Bouncer) out << ", \"growth\": " << JsonString(loop->growth);
    if (loop->kind == LoopKind::ClosedSet) out << ", \"window\": " << loop->window;
    out << '}';
}

}  // namespace

std::string JsonString(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + 2);
    out += '"';
    AppendEscaped(out, bytes);
    out += '"';
    return out;
}

void WriteJson(std::ostream& out, const Session& session, bool eventsGiven) {
    const Machine& m = session.machine();
    const form::StatusRecord& view = session.view();

    out << "{\n";
    VisitMachineFields([&out, &m](const char* name, auto member) {
        out << "  \"" << name << "\": ";
        WriteJsonValue(out, m.*member);
        out << ",\n";
    });
    // The labels keep the window's names: stored results and scripts read them.
    for (const form::StatusLabelName& label : form::kStatusLabels)
        out << "  \"" << label.control << "\": " << JsonString(view.text(label.label)) << ",\n";
    auto stringArray = [&out](const char* name, const std::vector<std::string>& items) {
        out << "  \"" << name << "\": [";
        for (std::size_t i = 0; i < items.size(); ++i) out << (i ? ", " : "") << JsonString(items[i]);
        out << "],\n";
    };
    stringArray("ListBox1", view.ruleList());
    std::vector<std::string> messages;
    for (const check::FailedLoad& failure : session.loadErrors()) messages.push_back(failure.message);
    stringArray("Errors", messages);
    // The same failures as findings, for tools that read their places.
    out << "  \"Findings\": [";
    for (std::size_t i = 0; i < session.loadErrors().size(); ++i) {
        const check::Finding& finding = session.loadErrors()[i].finding;
        out << (i ? ", " : "") << "{\"line\": " << finding.line << ", \"column\": " << finding.column
            << ", \"severity\": " << JsonString(check::SeverityWord(finding.severity))
            << ", \"code\": " << JsonString(finding.code) << ", \"text\": " << JsonString(check::FindingWords(finding))
            << '}';
    }
    out << "],\n";
    if (!eventsGiven) {
        out << "  \"Outcome\": \"" << OutcomeWord(session) << "\",\n";
        out << "  \"Loop\": ";
        WriteLoop(out, session.loop());
        out << ",\n";
    }
    out << "  \"Steps\": " << session.steps() << ",\n";
    out << "  \"Ticks\": " << session.ticks() << "\n";
    out << "}\n";
}

}  // namespace turing::run
