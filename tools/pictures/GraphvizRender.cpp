#include "GraphvizRender.h"

#include <dlfcn.h>
#include <gvc.h>

#include <cmath>
#include <type_traits>

namespace turing::runner {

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
    if (!library) return std::string("cannot load Graphviz (") + TURING_GVC_LIBRARY + "): " + dlerror();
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

// dot draws the tidy layered picture of a state diagram, but on a tangled
// graph of a few hundred edges its layout takes minutes; beyond this many
// edges the force-directed sfdp lays it out in a fraction of a second.
constexpr int kDotEdgeLimit = 100;

const char* Engine(int edges) { return edges <= kDotEdgeLimit ? "dot" : "sfdp"; }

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

}  // namespace

std::string RenderWithGraphviz(const std::string& dot, const char* format, int maxSide, std::string& drawing,
                               std::ostream* notes) {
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
        if (notes && edges >= kLongLayoutEdges)
            *notes << "turing-run: laying out a diagram of " << edges << " edges; this may take minutes\n" << std::flush;
        if (gv.layout(context, graph, Engine(edges)) != 0)
            error = "Graphviz could not lay out the diagram";
        else
            error = Render(gv, context, graph, format, maxSide, drawing);
        gv.freeLayout(context, graph);
        gv.close(graph);
    }
    return error;
}

}  // namespace turing::runner

#if defined(__SANITIZE_ADDRESS__)
// Graphviz and the font library under it keep some allocations until the
// process ends; they are not this program's leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libgvc.so\nleak:libfontconfig.so\n"; }
#endif
