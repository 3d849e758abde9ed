#include "Manager/AppDelegate.h"

#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Manager/SoundsHelper.h"
#include "Scenes/GameBaseLayer.h"
#include "Scenes/GameBaseScene.h"
#include "Scenes/MainScene.h"
#include "engine/core/Director.h"
#include "engine/core/ShaderCache.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"

namespace {
AppDelegate* application = nullptr;
int createdCount = 0;

constexpr float kDesignWidth = 1280.0f;
constexpr float kDesignHeight = 720.0f;

GameBaseScene* runningGameScene() {
    return dynamic_cast<GameBaseScene*>(eng::Director::getInstance()->getRunningScene());
}
}  // namespace

AppDelegate::AppDelegate() {
    application = this;
    ++createdCount;
}

AppDelegate::~AppDelegate() {
    if (application == this) application = nullptr;
}

void AppDelegate::onSurfaceCreated(int width, int height) {
    eng::Director* director = eng::Director::getInstance();
    if (!application) {
        eng::GLView::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        // Lives until the process ends.
        (new AppDelegate())->run();
        return;
    }
    // What a lost context takes with it: the default shader programs and every texture, made
    // again from their sources; then the director's view as it was.
    eng::ShaderCache::getInstance()->loadDefaultPrograms();
    eng::TextureCache::getInstance()->reloadAllTextures();
    director->setOpenGLView(eng::GLView::getInstance());
}

AppDelegate* AppDelegate::getApplication() { return application; }

int AppDelegate::getCreatedCount() { return createdCount; }

int AppDelegate::sendCommand(int command, const char* text) {
    GameBaseScene* scene = runningGameScene();
    if (!scene) return -1;
    return scene->onCommand(command, text);
}

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = eng::GLView::getInstance();
    director->setOpenGLView(view);
    // The whole 1280 x 720 design always shows, as large as the screen allows: a screen wider than
    // 16:9 shows more width (1600 points at 20:9), a narrower one more height (960 at 4:3).
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::Expand);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    // Every layout, image and font lies below "studio".
    eng::FileUtils::getInstance()->addSearchPath("studio");
    // The long-lived services start here, not on first use: the tables, the game clock with its
    // one-second tick and the stored push setting; and the Java side's answers find their
    // handlers even before the player state exists.
    GlobalManager::getInstance();
    PlayerInfo::installCommandHandlers();
    director->runWithScene(MainScene::create());
    return true;
}

// The running scene places its screens again at once; a scene under it does when it comes back.
void AppDelegate::applicationScreenSizeChanged(int /*width*/, int /*height*/) {
    if (GameBaseScene* scene = runningGameScene()) scene->placeOnScreen();
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    if (GameBaseScene* scene = runningGameScene()) scene->onPause();
    SoundsHelper::pauseMusic();
}

// The game clock is refreshed before any scene code sees the resume. Music the player switched
// off stays paused.
void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    GlobalManager::getInstance()->onResume();
    if (GameBaseScene* scene = runningGameScene()) scene->onResume();
    SoundsHelper::resumeMusic();
}
