#include "pictures/DiagramFile.h"

#include "files/AtomicFile.h"
#include "pictures/GraphvizRender.h"

namespace turing::pictures {

std::string WriteDiagram(const std::string& dot, DiagramFormat format, const std::string& path,
                         const std::function<void(const std::string&)>& note) {
    std::string drawing;
    if (format != DiagramFormat::Dot) {
        const bool image = format != DiagramFormat::Svg;
        const char* name = format == DiagramFormat::Svg ? "svg" : format == DiagramFormat::Png ? "png" : "pdf";
        std::string error = RenderWithGraphviz(dot, name, image ? kMaxDiagramSide : 0, drawing, note);
        if (!error.empty()) return error;
    }
    try {
        files::AtomicFile file(path, "the diagram");
        file.write(format == DiagramFormat::Dot ? dot : drawing);
        file.commit();
    } catch (const files::FileWriteError& error) {
        return error.what();
    }
    return {};
}

}  // namespace turing::pictures
