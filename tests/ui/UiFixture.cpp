#include "UiFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Manager/GameCacheManager.h"
#include "UI/KelGUIReader.h"
#include "UI/KelUILayer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/ui/LayoutBinaryForm.h"
#include "engine/ui/LayoutJsonForm.h"

namespace uitest {

void UiTest::SetUp() {
    pmtest::DataDirTest::SetUp();
    _package = new pmtest::TempDir();
    setenv("PEBBLEMARCH_PACKAGE_DIR", _package->path().c_str(), 1);
    eng::FileUtils::getInstance()->addSearchPath("studio");
    eng::Director::getInstance()->setOpenGLView(eng::GLView::getInstance());
    _scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(_scene);
    // Runs one pass of the main loop with no time elapsed, before the test body starts.
    frame(0);
}

void UiTest::TearDown() {
    eng::Director::destroyInstance();
    eng::GLView::destroyInstance();
    GameCacheManager::destroyInstance();
    KelGUIReader::purge();
    unsetenv("PEBBLEMARCH_PACKAGE_DIR");
    delete _package;
    _package = nullptr;
    pmtest::DataDirTest::TearDown();
}

void UiTest::writePackageFile(const std::string& name, const std::string& bytes) {
    std::filesystem::path path = std::filesystem::path(_package->path()) / name;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the bytes of a compiled layout from being changed by newline translation.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

void UiTest::writeLayout(const std::string& name, const std::string& json) {
    // The length test comes first because size() - 5 is unsigned and would wrap around for a
    // shorter name.
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) {
        writePackageFile("studio/" + name, json);
        return;
    }
    eng::ui::LayoutDocument doc;
    std::string error;
    // A failed assertion returns from this helper alone: no file is written, and the calling test
    // carries on.
    ASSERT_TRUE(eng::ui::layoutFromJsonText(json, doc, error)) << error;
    std::vector<uint8_t> bytes = eng::ui::layoutToBinary(doc);
    writePackageFile("studio/" + name, std::string(bytes.begin(), bytes.end()));
}

void UiTest::frame(float dt) { eng::Director::getInstance()->mainLoop(dt); }

void UiTest::tap(const eng::Vec2& from, const eng::Vec2& to) {
    eng::TouchDispatcher* dispatcher = eng::Director::getInstance()->getTouchDispatcher();
    eng::Touch* touch = eng::Touch::create(_nextTouchId++, from);
    // The extra reference keeps the touch alive until the last event has been delivered.
    touch->retain();
    dispatcher->touchesBegan({touch});
    // A tap that ends where it began sends no move event.
    if (to != from) {
        touch->moveTo(to);
        dispatcher->touchesMoved({touch});
    }
    dispatcher->touchesEnded({touch});
    touch->release();
}

std::string dialogLayoutJson() {
    return R"({
      "version": "1.6.0.0", "designWidth": 1280, "designHeight": 720,
      "widgetTree": {
        "classname": "Panel",
        "options": { "name": "Dialog", "x": 340, "y": 210, "width": 600, "height": 300 },
        "children": [
          { "classname": "Button",
            "options": { "name": "btn_ok", "x": 300, "y": 60, "width": 200, "height": 72, "tag": 7 } },
          { "classname": "ImageView",
            "options": { "name": "img_icon", "x": 100, "y": 150, "width": 64, "height": 64 } }
        ]
      }
    })";
}

KelUILayer* UiTest::onStage(eng::ui::Widget* widget) {
    KelUILayer* group = KelUILayer::create();
    group->setTouchMode(eng::TouchMode::OneByOne);
    group->addWidget(widget);
    scene()->addChild(group);
    group->setTouchEnabled(true);
    return group;
}

TouchCounter* UiTest::addTouchCounter(int zOrder, int priority) {
    auto* counter = new TouchCounter();
    counter->init();
    counter->autorelease();
    counter->setTouchMode(eng::TouchMode::OneByOne);
    _scene->addChild(counter, zOrder);
    counter->setTouchEnabled(true);
    // Priority 0 means that the layer keeps the one it already has.
    if (priority != 0) counter->setTouchPriority(priority);
    return counter;
}

}  // namespace uitest
