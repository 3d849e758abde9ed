// The game's shader programs are the engine's: one object per name, whichever cache is asked.
#include <gtest/gtest.h>

#include "Utils/ShaderCacheExt.h"
#include "engine/core/ShaderCache.h"

namespace {

TEST(ShaderCacheExtTest, HandsOutTheEnginesGrayAndBrightProgramsOnly) {
    ShaderCacheExt* game = ShaderCacheExt::sharedShaderCacheExt();
    eng::ShaderCache* engine = eng::ShaderCache::getInstance();
    for (const char* name : {"Gray.shader", "Bright.shader"}) {
        // Checked first because two null results would also compare equal in the next line.
        ASSERT_NE(game->getGLProgram(name), nullptr) << name;
        EXPECT_EQ(game->getGLProgram(name), engine->getProgram(name)) << name;
    }
    // The game's cache answers null for the engine's default program as it does for an unknown
    // name.
    EXPECT_EQ(game->getGLProgram(eng::ShaderCache::DEFAULT_PROGRAM), nullptr);
    EXPECT_EQ(game->getGLProgram("Sepia.shader"), nullptr);

    // After a reload the name must still lead to the engine's own object.
    game->reloadAllExtShaders();
    EXPECT_EQ(game->getGLProgram("Gray.shader"), engine->getProgram("Gray.shader"));
    EXPECT_EQ(game->getGLProgram("Gray.shader")->getName(), "Gray.shader");
}

}  // namespace
