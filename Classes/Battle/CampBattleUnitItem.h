#pragma once
#include "Battle/BattleUnitItem.h"
#include "engine/base/RefVector.h"

// A camp's castle: never moves or attacks; its fall ends the battle.
class CampBattleUnitItem : public BattleUnitItem {
public:
    static CampBattleUnitItem* create();
    bool init() override;

    void setWithCampHp(int hp);
    void initImgs();
    void onColorChanged(const eng::Color3B& color) override;
    void onSelfDieCallback() override;
    const eng::RefVector<eng::Node>& getImageArray() const { return _imageArray; }

private:
    CampBattleUnitItem() = default;
    eng::RefVector<eng::Node> _imageArray;
};
