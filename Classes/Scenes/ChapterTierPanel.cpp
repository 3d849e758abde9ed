/*
 * Lays out the chapters of one tier as tiles in two rows of five and repaints them on request.
 * setTier rebuilds the tiles from scratch, so the panel needs its size beforehand, while refreshUI
 * keeps them and only updates their look.
 */
#include "Scenes/ChapterTierPanel.h"

#include "Data/CampaignChapter.h"
#include "Manager/GlobalManager.h"
#include "Scenes/CampaignChapterItem.h"
#include "Utils/Utils.h"

namespace {
constexpr int kTilesPerRow = 5;
}

void ChapterTierPanel::setTier(int tier) {
    _tier = tier;
    setName(Utils::formatString("panel_chapter_tier%d", tier));
    removeAllChildren();
    const float width = getContentSize().width;
    const float height = getContentSize().height;
    int index = 0;
    for (CampaignChapter* chapter : GlobalManager::getInstance()->getCampaignChapterArrayWithTier(tier)) {
        CampaignChapterItem* item = CampaignChapterItem::create();
        if (!item) continue;
        item->setCampaignChapter(chapter);
        const float w = item->getContentSize().width;
        const float h = item->getContentSize().height;
        // Gaps and places are whole points, truncated as the layout rule has them.
        const int gapX = static_cast<int>((width - kTilesPerRow * w) / (kTilesPerRow + 1));
        // With a height of 500 and tiles 200 high, the gap is 100 / 3, cut to 33.
        const int gapY = static_cast<int>((height - 2 * h) / 3);
        const int column = index % kTilesPerRow;
        const int x = static_cast<int>(gapX + column * (gapX + w));
        // In that example the first five tiles sit at y 266 and the later ones at 33.
        const int y = index < kTilesPerRow ? static_cast<int>(2 * gapY + h) : gapY;
        item->setPosition(eng::Vec2(static_cast<float>(x), static_cast<float>(y)));
        addChild(item);
        // Counts only tiles that were made, so a failed one leaves no hole.
        ++index;
    }
}

void ChapterTierPanel::refreshUI() {
    for (eng::ui::Widget* child : getChildWidgets()) {
        if (CampaignChapterItem* item = dynamic_cast<CampaignChapterItem*>(child)) item->refreshUI();
    }
}
