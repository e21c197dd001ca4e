#include "GraphvizRender.h"

#include <dlfcn.h>
#include <gvc.h>

#include <fstream>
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

// Renders in memory and writes the file here: Graphviz ends the process
// when it cannot open an output file itself.
std::string RenderToFile(const Graphviz& gv, GVC_t* context, Agraph_t* graph, const char* format,
                         const std::string& path) {
    char* data = nullptr;
    unsigned int length = 0;
    if (gv.render(context, graph, format, &data, &length) != 0 || !data)
        return std::string("Graphviz could not draw the diagram as ") + format;
    std::ofstream out(path, std::ios::binary);
    out.write(data, length);
    out.close();
    gv.freeData(data);
    if (!out) return "cannot write the diagram '" + path + "'";
    return {};
}

}  // namespace

std::string RenderWithGraphviz(const std::string& dot, const char* format, const std::string& path) {
    static Graphviz gv;
    static const std::string loadError = Load(gv);
    if (!loadError.empty()) return loadError;
    GVC_t* context = gv.context;
    Agraph_t* graph = gv.read(dot.c_str());
    std::string error;
    if (!graph) {
        error = "Graphviz could not read the diagram";
    } else {
        if (gv.layout(context, graph, Engine(gv.edges(graph))) != 0)
            error = "Graphviz could not lay out the diagram";
        else
            error = RenderToFile(gv, context, graph, format, path);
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
