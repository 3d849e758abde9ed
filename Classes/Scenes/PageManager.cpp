/*
 * Jumps to a main menu page; without a MainUILayer, or with a page outside 0 to 6, the stacked
 * layers stay untouched.
 */
#include "Scenes/PageManager.h"

#include "Manager/GlobalManager.h"
#include "Scenes/MainUILayer.h"

void PageManager::switchToPage(PageType page, eng::Ref* /*object*/) {
    auto* mainUILayer = dynamic_cast<MainUILayer*>(GlobalManager::getInstance()->getMainUILayer());
    if (!mainUILayer || page < PAGE_TYPE_CAMPAIGN || page > PAGE_TYPE_CRUSADE_EVENT) return;
    GlobalManager::getInstance()->popAllLayer();
    mainUILayer->swithToPage(page);
}
