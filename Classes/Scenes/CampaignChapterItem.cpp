/*
 * Shows one chapter as a tile and opens its preparation screen when tapped. Setting the chapter
 * retains it and repaints the tile; refreshUI can be called again later to pick up new stars or an
 * unlock. That repaint also switches touch on or off, which is what keeps a locked chapter from
 * being opened.
 */
#include "Scenes/CampaignChapterItem.h"

#include "Data/CampaignChapter.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/ChapterBattlePrepareLayer.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "Utils/Utils.h"

bool CampaignChapterItem::init() {
    if (!GameBaseLayout::init()) return false;
    if (!loadTemplate("CampaignChapterItem.csb")) return false;
    addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { onSelfTouch(sender, type); });
    return true;
}

CampaignChapterItem::~CampaignChapterItem() { eng::setRetained(_campaignChapter, static_cast<CampaignChapter*>(nullptr)); }

// The tile is named after its chapter, such as "item_chapter7", so it can be looked up by name.
// Null drops the record and only hides the number.
void CampaignChapterItem::setCampaignChapter(CampaignChapter* chapter) {
    eng::setRetained(_campaignChapter, chapter);
    if (chapter) setName(Utils::formatString("item_chapter%d", chapter->getChapterId()));
    refreshUI();
}

// With a count of 2, stars 1 and 2 get the "s" picture and star 3 the "o" picture. An open chapter
// without a star therefore shows none at all, not three empty ones.
void CampaignChapterItem::setStarCount(int count) {
    for (int i = 1; i <= 3; ++i) {
        KelImageView* star = getKelImageViewByName(Utils::formatString("img_star%d", i));
        if (!star) continue;
        star->setVisible(count != 0);
        if (count != 0) star->loadTexture(i <= count ? "img_star_s.png" : "img_star_o.png");
    }
}

void CampaignChapterItem::refreshUI() {
    KelLabelBMFont* number = getKelLabelBMFontByName("label_chapter_num");
    // Hidden before any return, so neither a tile without a chapter nor a locked one keeps an old
    // number.
    if (number) number->setVisible(false);
    if (!_campaignChapter) return;
    KelImageView* background = getKelImageViewByName("img_bg");
    if (_campaignChapter->isUnlocked()) {
        setTouchEnabled(true);
        setStarCount(PlayerInfo::getInstance()->getChapterStarRecord(_campaignChapter->getChapterId()));
        if (background) background->loadTexture("img_chapter.png");
        if (number) {
            number->setTextWithNum(_campaignChapter->getChapterId());
            number->setVisible(true);
        }
    } else {
        setTouchEnabled(false);
        setStarCount(0);
        if (background) background->loadTexture("img_chapter_dark.png");
    }
}

void CampaignChapterItem::onSelfTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    // The lock is not tested again here; refreshUI has already turned touch off for a locked tile.
    if (type != eng::ui::TouchEventType::Ended || !_campaignChapter) return;
    ChapterBattlePrepareLayer* prepare = ChapterBattlePrepareLayer::create();
    if (!prepare) return;
    prepare->setCampaignChapter(_campaignChapter);
    GlobalManager::getInstance()->pushLayer(prepare, PUSH_OR_POP_LAYER_PLAIN);
}
