// layoutc: turns a layout file's JSON form into its binary .csb form, or a .csb back into JSON.
//
//   layoutc IN.json OUT.csb        compile (the tree is read back and compared before it is kept)
//   layoutc --json IN.csb OUT.json decompile
//
// Exit status 0 on success, 1 on bad input (the message names the file and, for a value out of type
// or range, the widget and the field), 2 on bad usage.
#include <iostream>
#include <string>
#include <vector>

#include "JsonText.h"
#include "ToolFiles.h"
#include "engine/ui/LayoutBinaryForm.h"
#include "engine/ui/LayoutJsonForm.h"
#include "engine/ui/LayoutLimits.h"

namespace {

int fail(const std::string& path, const std::string& why) {
    std::cerr << "layoutc: " << path << ": " << why << "\n";
    return 1;
}

// The input, unless the output would replace it.
bool readInput(const std::string& in, const std::string& out, std::string& bytes, std::string& why) {
    if (toolfiles::sameFile(in, out)) {
        why = "is also the output, which would replace it";
        return false;
    }
    return toolfiles::readFile(in, bytes, why);
}

int usage() {
    std::cerr << "usage: layoutc IN.json OUT.csb\n       layoutc --json IN.csb OUT.json\n";
    return 2;
}

int compile(const std::string& in, const std::string& out) {
    std::string text, error;
    if (!readInput(in, out, text, error)) return fail(in, error);
    eng::ui::LayoutDocument doc;
    if (!eng::ui::layoutFromJsonText(text, doc, error)) return fail(in, toolfiles::firstJsonError(error));
    // What the game would refuse is refused here, so a compiled file always loads.
    eng::ui::LayoutProblem problem;
    if (eng::ui::findDocumentProblem(doc, problem)) return fail(in, problem.describe());
    std::vector<uint8_t> bytes = eng::ui::layoutToBinary(doc);
    eng::ui::LayoutDocument back;
    if (!eng::ui::layoutFromBinary(bytes.data(), bytes.size(), back, error) || !(back == doc))
        return fail(in, "the binary form does not read back as the same tree");
    if (!toolfiles::writeFile(out, std::string(bytes.begin(), bytes.end()), error)) return fail(out, error);
    return 0;
}

int decompile(const std::string& in, const std::string& out) {
    std::string bytes, error;
    if (!readInput(in, out, bytes, error)) return fail(in, error);
    eng::ui::LayoutDocument doc;
    if (!eng::ui::layoutFromBinary(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), doc, error))
        return fail(in, error);
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    std::string text = Json::writeString(builder, eng::ui::layoutToJsonValue(doc)) + "\n";
    if (!toolfiles::writeFile(out, text, error)) return fail(out, error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0].rfind("--", 0) != 0) return compile(args[0], args[1]);
    if (args.size() == 3 && args[0] == "--json") return decompile(args[1], args[2]);
    return usage();
}
