// Reading a 300-widget layout file into a widget tree, and copying the tree for a screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Manager/GameCacheManager.h"
#include "UI/KelGUIReader.h"
#include "UI/KelLayout.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/LayoutBinaryForm.h"
#include "engine/ui/LayoutJsonForm.h"

namespace {

// 30 panels of 10 widgets each (the panel, 3 buttons, 3 images, 2 bitmap labels, 1 label): 300.
std::string bigLayoutJson() {
    // Positions follow from the indexes. Widgets are 18 wide and set 20 apart, so the last of the
    // nine starts at 170 and ends at 188, inside a panel 400 wide. Panels are stacked 40 apart, so
    // panel 29 starts at 1160 and ends at 1200, the height of the root.
    std::string panels;
    for (int p = 0; p < 30; ++p) {
        std::string children;
        for (int i = 0; i < 9; ++i) {
            const char* cls = i < 3 ? "Button" : i < 6 ? "ImageView" : i < 8 ? "LabelBMFont" : "TextArea";
            // As in the game's layouts, labels carry a text and buttons get their titles from code.
            const char* text = i < 6 ? "" : "7";
            if (!children.empty()) children += ",";
            children += std::string(R"({"classname": ")") + cls + R"(", "options": {"name": "w)" + std::to_string(i) +
                        R"(", "x": )" + std::to_string(10 + i * 20) + R"(, "y": 20, "width": 18, "height": 18, "text": ")" +
                        text + R"("}})";
        }
        if (!panels.empty()) panels += ",";
        panels += R"({"classname": "Panel", "options": {"name": "cell)" + std::to_string(p) +
                  R"(", "y": )" + std::to_string(p * 40) + R"(, "width": 400, "height": 40}, "children": [)" + children + "]}";
    }
    // The root panel is the 301st widget: it holds the 300.
    return R"({"version": "1.6.0.0", "designWidth": 1280, "designHeight": 720, "widgetTree":
      {"classname": "Panel", "options": {"name": "root", "width": 1280, "height": 1200}, "children": [)" +
           panels + "]}}";
}

// Builds the layout once as JSON, turns it into the binary form and writes that to a temporary
// package folder. The readers thus work from a real file on disk, and neither the JSON parsing nor
// the conversion falls into a measurement.
struct Package {
    Package() {
        dir = std::filesystem::temp_directory_path() / "pebblemarch-bench-ui";
        std::filesystem::create_directories(dir / "studio");
        setenv("PEBBLEMARCH_PACKAGE_DIR", dir.c_str(), 1);
        eng::FileUtils::getInstance()->addSearchPath("studio");
        eng::ui::LayoutDocument doc;
        std::string error;
        eng::ui::layoutFromJsonText(bigLayoutJson(), doc, error);
        std::vector<uint8_t> bytes = eng::ui::layoutToBinary(doc);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a benchmark opens the file.
        std::ofstream(dir / "studio" / "Big.csb", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                         static_cast<std::streamsize>(bytes.size()));
        eng::Director::getInstance();
    }
    ~Package() { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

// Made by the first benchmark that asks and shared by the later ones. The folder is removed when
// the static is destroyed at normal process exit.
Package& package() {
    static Package p;
    return p;
}

void BM_ReadLayout(benchmark::State& state) {
    package();
    eng::AutoreleasePool pool;
    for (auto _ : state) {
        benchmark::DoNotOptimize(KelGUIReader::shareReader()->widgetFromBinaryFile("Big.csb"));
        // Clearing inside the loop lets go of what the pool gathered in this pass, so trees don't
        // pile up over thousands of iterations. The time it takes counts towards the result.
        pool.clear();
    }
}
BENCHMARK(BM_ReadLayout)->Unit(benchmark::kMillisecond);

void BM_CloneLayout(benchmark::State& state) {
    package();
    eng::AutoreleasePool pool;
    // The cache is emptied and then filled with this one template before timing starts, which
    // leaves the copying to the loop.
    GameCacheManager::getInstance()->removeAllCache();
    GameCacheManager::getInstance()->getLayoutTemplate("Big.csb", LAYOUT_TEMPLATE_BINARY);
    for (auto _ : state) {
        benchmark::DoNotOptimize(KelLayout::createWithTemplate("Big.csb"));
        pool.clear();
    }
}
BENCHMARK(BM_CloneLayout)->Unit(benchmark::kMillisecond);

void BM_ReadAndCloneLayout(benchmark::State& state) {
    package();
    eng::AutoreleasePool pool;
    for (auto _ : state) {
        // Emptied on each pass, inside the timed loop, so that a template kept from the previous
        // pass can't stand in for reading the file.
        GameCacheManager::getInstance()->removeAllCache();
        benchmark::DoNotOptimize(KelLayout::createWithTemplate("Big.csb"));
        pool.clear();
    }
}
BENCHMARK(BM_ReadAndCloneLayout)->Unit(benchmark::kMillisecond);

}  // namespace
