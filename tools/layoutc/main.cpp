// layoutc: turns a layout file's JSON form into its binary .csb form, or a .csb back into JSON.
//
//   layoutc IN.json OUT.csb        compile (the tree is read back and compared before it is kept)
//   layoutc --json IN.csb OUT.json decompile
//
// Exit status 0 on success, 1 on bad input (the message names the file and, for a value out of type
// or range, the widget and the field), 2 on bad usage.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ui/LayoutBinaryForm.h"
#include "engine/ui/LayoutJsonForm.h"
#include "engine/ui/LayoutLimits.h"

namespace {

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Written beside the target and renamed over it, so a failed run never leaves half a file.
bool writeFile(const std::string& path, const std::string& bytes) {
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

int usage() {
    std::cerr << "usage: layoutc IN.json OUT.csb\n       layoutc --json IN.csb OUT.json\n";
    return 2;
}

int compile(const std::string& in, const std::string& out) {
    std::string text, error;
    if (!readFile(in, text)) {
        std::cerr << "layoutc: cannot read " << in << "\n";
        return 1;
    }
    eng::ui::LayoutDocument doc;
    if (!eng::ui::layoutFromJsonText(text, doc, error)) {
        std::cerr << "layoutc: " << in << ": " << error << "\n";
        return 1;
    }
    // What the game would refuse is refused here, so a compiled file always loads.
    eng::ui::LayoutProblem problem;
    if (eng::ui::findDocumentProblem(doc, problem)) {
        std::cerr << "layoutc: " << in << ": " << problem.describe() << "\n";
        return 1;
    }
    std::vector<uint8_t> bytes = eng::ui::layoutToBinary(doc);
    eng::ui::LayoutDocument back;
    if (!eng::ui::layoutFromBinary(bytes.data(), bytes.size(), back, error) || !(back == doc)) {
        std::cerr << "layoutc: " << in << ": the binary form does not read back as the same tree\n";
        return 1;
    }
    if (!writeFile(out, std::string(bytes.begin(), bytes.end()))) {
        std::cerr << "layoutc: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}

int decompile(const std::string& in, const std::string& out) {
    std::string bytes, error;
    if (!readFile(in, bytes)) {
        std::cerr << "layoutc: cannot read " << in << "\n";
        return 1;
    }
    eng::ui::LayoutDocument doc;
    if (!eng::ui::layoutFromBinary(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), doc, error)) {
        std::cerr << "layoutc: " << in << ": " << error << "\n";
        return 1;
    }
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    std::string text = Json::writeString(builder, eng::ui::layoutToJsonValue(doc)) + "\n";
    if (!writeFile(out, text)) {
        std::cerr << "layoutc: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0].rfind("--", 0) != 0) return compile(args[0], args[1]);
    if (args.size() == 3 && args[0] == "--json") return decompile(args[1], args[2]);
    return usage();
}
