#include "pictures/GraphvizRender.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gvc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <type_traits>

#include "files/AtomicFile.h"
#include "pictures/Diagram.h"
#include "pictures/DiagramFile.h"

namespace turing::pictures {

namespace {

// The Graphviz entry points used, typed by Graphviz's own declarations.
struct Graphviz {
    decltype(&agmemread) read = nullptr;
    decltype(&agnedges) edges = nullptr;
    decltype(&gvLayout) layout = nullptr;
    decltype(&gvRenderData) render = nullptr;
    decltype(&gvFreeRenderData) freeData = nullptr;
    decltype(&gvFreeLayout) freeLayout = nullptr;
    decltype(&agclose) close = nullptr;
    GVC_t* context = nullptr;
};

// Loads the library and makes the context; an error message when it cannot.
// The context lives as long as the process: Graphviz 2.42's text plugin
// keeps a font name from the first context and reads it after a second one
// is made, so freeing a context would leave it reading freed memory.
std::string Load(Graphviz& gv) {
    void* library = dlopen(TURING_GVC_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return std::string("cannot load Graphviz (") + TURING_GVC_LIBRARY +
               "), which draws the diagrams: " + dlerror() + "; install it with 'sudo apt install libgvc6'";
    bool missing = false;
    auto find = [library, &missing](auto& entry, const char* name) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(library, name));
        missing = missing || !entry;
    };
    find(gv.read, "agmemread");
    find(gv.edges, "agnedges");
    find(gv.layout, "gvLayout");
    find(gv.render, "gvRenderData");
    find(gv.freeData, "gvFreeRenderData");
    find(gv.freeLayout, "gvFreeLayout");
    find(gv.close, "agclose");
    decltype(&gvContext) makeContext = nullptr;
    find(makeContext, "gvContext");
    if (missing) return std::string("the Graphviz library ") + TURING_GVC_LIBRARY + " lacks a function it should have";
    gv.context = makeContext();
    return {};
}

// Layouts of this many edges and more take from seconds to minutes.
constexpr int kLongLayoutEdges = 2000;

// Graphviz's pixels per inch for bitmaps; its layout is in points, 72 an
// inch, and the drawing has a margin of 4 points on each side.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr double kMarginPoints = 2 * 4.0;

// Renders in memory: Graphviz ends the process when it cannot open an output
// file itself.
std::string Render(const Graphviz& gv, GVC_t* context, Agraph_t* graph, const char* format, int maxSide,
                   std::string& drawing) {
    if (maxSide > 0) {
        const boxf box = GD_bb(graph);
        const double width = std::ceil((box.UR.x - box.LL.x + kMarginPoints) * kPixelsPerPoint);
        const double height = std::ceil((box.UR.y - box.LL.y + kMarginPoints) * kPixelsPerPoint);
        if (width > maxSide || height > maxSide)
            return "the diagram would be " + std::to_string(static_cast<long long>(width)) + " x " +
                   std::to_string(static_cast<long long>(height)) + " pixels, more than " + std::to_string(maxSide) +
                   " a side; write it as .svg or .dot instead";
    }
    char* data = nullptr;
    unsigned int length = 0;
    if (gv.render(context, graph, format, &data, &length) != 0 || !data)
        return std::string("Graphviz could not draw the diagram as ") + format;
    drawing.assign(data, length);
    gv.freeData(data);
    return {};
}

// `announce` hears of a layout that may take long, as one line.
std::string RenderHere(const std::string& dot, const char* format, int maxSide, std::string& drawing,
                       const std::function<void(const std::string&)>& announce) {
    static Graphviz gv;
    static const std::string loadError = Load(gv);
    if (!loadError.empty()) return loadError;
    GVC_t* context = gv.context;
    Agraph_t* graph = gv.read(dot.c_str());
    std::string error;
    if (!graph) {
        error = "Graphviz could not read the diagram";
    } else {
        const int edges = gv.edges(graph);
        if (edges >= kLongLayoutEdges)
            announce("laying out a diagram of " + std::to_string(edges) + " edges; this may take minutes");
        if (gv.layout(context, graph, DiagramLayoutEngine(edges)) != 0)
            error = "Graphviz could not lay out the diagram";
        else error = Render(gv, context, graph, format, maxSide, drawing);
        gv.freeLayout(context, graph);
        gv.close(graph);
    }
    return error;
}

// What the drawing process hands back: any notes, each a mark and a line,
// then a mark and the drawing or the error.
constexpr char kNote = 'N';
constexpr char kDrawn = 'D';
constexpr char kRefused = 'E';

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

[[noreturn]] void DrawInChild(int fd, const std::string& dot, const char* format, int maxSide) {
    files::ForgetTemporaries();
    std::string drawing;
    const std::string error =
        RenderHere(dot, format, maxSide, drawing, [fd](const std::string& line) { WriteAll(fd, kNote + line + '\n'); });
    const bool sent = WriteAll(fd, std::string(1, error.empty() ? kDrawn : kRefused)) &&
                      WriteAll(fd, error.empty() ? drawing : error);
    _exit(sent ? 0 : 1);
}

// Everything the drawing process sends; its notes go on to `note` as they come.
std::string ReadAnswer(int fd, const std::function<void(const std::string&)>& note) {
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
        for (auto end = bytes.find('\n'); !bytes.empty() && bytes.front() == kNote && end != std::string::npos;
             end = bytes.find('\n')) {
            if (note) note(bytes.substr(1, end - 1));
            bytes.erase(0, end + 1);
        }
    }
}

std::string HowItEnded(int status) {
    if (WIFSIGNALED(status))
        return "ended by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    return "ended with status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

// Graphviz, Pango and Fontconfig abort or crash when memory runs short: they
// run in a child process, whose end cannot take the run with it.
std::string RenderWithGraphviz(const std::string& dot, const char* format, int maxSide, std::string& drawing,
                               const std::function<void(const std::string&)>& note) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw DiagramDrawingFailed(std::string("cannot start drawing the diagram: ") + std::strerror(errno));
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        DrawInChild(fds[1], dot, format, maxSide);
    }
    const int forkError = errno;
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        throw DiagramDrawingFailed(std::string("cannot start drawing the diagram: ") + std::strerror(forkError));
    }
    std::string answer = ReadAnswer(fds[0], note);
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || answer.empty())
        throw DiagramDrawingFailed("drawing the diagram failed: Graphviz " + HowItEnded(status));
    if (answer.front() == kRefused) return answer.substr(1);
    drawing = answer.substr(1);
    return {};
}

}  // namespace turing::pictures

#if defined(__SANITIZE_ADDRESS__)
// Graphviz and the font library under it keep some allocations until the
// process ends; they are not this program's leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libgvc.so\nleak:libfontconfig.so\n"; }
#endif
