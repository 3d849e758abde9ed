/*
 * Sets a page to the menu's common size and centres one translated title on it, failing if the
 * base init or the label's creation fails.
 */
#include "Scenes/MainMenuBaseLayout.h"

#include "UI/KelLabel.h"
#include "Utils/Utils.h"

bool MainMenuBaseLayout::initWithTitle(const std::string& titleKey) {
    if (!MainMenuBaseLayout::init()) return false;
    setSize(eng::Size(kPageWidth, kPageHeight));
    KelLabel* title = KelLabel::create();
    if (!title) return false;
    title->setName("label_title");
    title->setFontSize(40);
    title->setText(Utils::getString(titleKey));
    title->setPosition(eng::Vec2(kPageWidth / 2, kPageHeight / 2));
    addChild(title);
    return true;
}
