#include "GraphvizRender.h"

#include <dlfcn.h>
#include <gvc.h>

#include <fstream>
#include <type_traits>

namespace turing::runner {

namespace {

// The Graphviz entry points used, typed by Graphviz's own declarations.
struct Graphviz {
    decltype(&gvContext) context = nullptr;
    decltype(&agmemread) read = nullptr;
    decltype(&agnedges) edges = nullptr;
    decltype(&gvLayout) layout = nullptr;
    decltype(&gvRenderData) render = nullptr;
    decltype(&gvFreeRenderData) freeData = nullptr;
    decltype(&gvFreeLayout) freeLayout = nullptr;
    decltype(&agclose) close = nullptr;
    decltype(&gvFreeContext) freeContext = nullptr;
};

// Loads the library once; an error message when it cannot.
std::string Load(Graphviz& gv) {
    static void* library = dlopen(TURING_GVC_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) return std::string("cannot load Graphviz (") + TURING_GVC_LIBRARY + "): " + dlerror();
    bool missing = false;
    auto find = [&missing](auto& entry, const char* name) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(library, name));
        missing = missing || !entry;
    };
    find(gv.context, "gvContext");
    find(gv.read, "agmemread");
    find(gv.edges, "agnedges");
    find(gv.layout, "gvLayout");
    find(gv.render, "gvRenderData");
    find(gv.freeData, "gvFreeRenderData");
    find(gv.freeLayout, "gvFreeLayout");
    find(gv.close, "agclose");
    find(gv.freeContext, "gvFreeContext");
    if (missing) return std::string("the Graphviz library ") + TURING_GVC_LIBRARY + " lacks a function it should have";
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
    Graphviz gv;
    if (std::string error = Load(gv); !error.empty()) return error;
    GVC_t* context = gv.context();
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
    gv.freeContext(context);
    return error;
}

}  // namespace turing::runner
