#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Geometry.h"
#include "engine/core/Layer.h"
#include "support/TempDataDir.h"

class KelUILayer;
namespace eng::ui {
class Widget;
}

namespace eng {
class Scene;
}

namespace uitest {

// A layer that takes every touch reaching it, one by one, and counts them.
struct TouchCounter : eng::Layer {
    int touches = 0;
    bool onTouchBegan(eng::Touch*) override { return ++touches, true; }
};

// A fresh director with a running scene, a package folder of the test's own (layouts written by
// writeLayout land in its "studio" folder, found through the search paths as the game finds them),
// and no layout templates, reader or factory state left from an earlier test.
class UiTest : public pmtest::DataDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Compiles the JSON form into studio/name (".csb") or writes it as it is (".json").
    void writeLayout(const std::string& name, const std::string& json);
    void writePackageFile(const std::string& name, const std::string& bytes);
    const std::string& packageDir() const { return _package->path(); }

    eng::Scene* scene() const { return _scene; }
    void frame(float dt = 1.0f / 60);
    // One finger down at from, moved to to, lifted there.
    void tap(const eng::Vec2& from, const eng::Vec2& to);
    void tap(const eng::Vec2& at) { tap(at, at); }
    // A touch group on stage holding the widget, taking touches itself.
    KelUILayer* onStage(eng::ui::Widget* widget);
    // A touch counter in the scene at that z order and touch priority.
    TouchCounter* addTouchCounter(int zOrder = 0, int priority = 0);

private:
    pmtest::TempDir* _package = nullptr;
    eng::Scene* _scene = nullptr;
    int _nextTouchId = 1;
};

// A panel of 600 x 300 at (340, 210) with a button "btn_ok" inside, as a layout file text.
std::string dialogLayoutJson();

}  // namespace uitest
