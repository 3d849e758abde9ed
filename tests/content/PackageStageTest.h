#pragma once
#include <cstdlib>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine_media/MediaFixture.h"
#include "support/TempDataDir.h"

namespace pmtest {

// An offscreen stage that reads the built package, and forgets its armatures and pictures after.
class PackageStageTest : public mediatest::StageTest {
protected:
    void SetUp() override {
        setenv("PEBBLEMARCH_PACKAGE_DIR", builtPackageDir().c_str(), 1);
        StageTest::SetUp();
    }
    void TearDown() override {
        StageTest::TearDown();
        eng::ArmatureDataManager::destroyInstance();
        eng::SpriteFrameCache::destroyInstance();
        eng::TextureCache::destroyInstance();
        unsetenv("PEBBLEMARCH_PACKAGE_DIR");
    }
};

}  // namespace pmtest
