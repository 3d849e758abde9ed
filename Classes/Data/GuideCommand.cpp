#include "Data/GuideCommand.h"

#include <cstdlib>
#include <new>

#include "Battle/BattleInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/CampController.h"
#include "Battle/HeroCreatingInfo.h"
#include "Data/BuildingInfo.h"
#include "Data/CampaignChapter.h"
#include "Data/PlayerInfo.h"
#include "Data/TableRead.h"
#include "UI/ViewLine.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"
#include "engine/ui/ScrollView.h"

namespace {
constexpr int kAchievementRedDot = 1;

// A missing camp or building counts as not upgradable, so a step that depends on it does not hold
// yet.
bool buildingCanUpgrade(int type) {
    CampController* camp = BattleManager::getInstance()->getCampController1();
    BuildingInfo* building = camp ? camp->getBuildingInfo(type) : nullptr;
    return building && building->enableUpgrade();
}

// The child of that name; a scroll or list view is also looked into through its inner container
// and the line rows a line-based list groups its cells in.
eng::ui::Widget* childNamed(eng::ui::Widget* widget, const std::string& name) {
    if (eng::ui::Widget* child = widget->getChildWidgetByName(name)) return child;
    auto* scroll = dynamic_cast<eng::ui::ScrollView*>(widget);
    if (!scroll || !scroll->getInnerContainer()) return nullptr;
    eng::ui::Widget* inner = scroll->getInnerContainer();
    if (eng::ui::Widget* cell = inner->getChildWidgetByName(name)) return cell;
    for (eng::ui::Widget* row : inner->getChildWidgets()) {
        if (!dynamic_cast<ViewLine*>(row)) continue;
        if (eng::ui::Widget* cell = row->getChildWidgetByName(name)) return cell;
    }
    return nullptr;
}

// One condition: a kind, or a kind and an integer argument joined by ":".
bool fitsOne(const std::string& condition) {
    const size_t colon = condition.find(':');
    const std::string kind = condition.substr(0, colon);
    const int argument = colon == std::string::npos ? 0 : std::atoi(condition.c_str() + colon + 1);
    if (kind == "EnableUpgradeBuilding") return buildingCanUpgrade(argument);
    if (kind == "EnableTrainingHero") {
        CampController* camp = BattleManager::getInstance()->getCampController1();
        HeroCreatingInfo* entry = camp ? camp->getHeroCreatingInfo(argument) : nullptr;
        return entry && entry->enableCreateHeroBattleUnitItem();
    }
    if (kind == "ChapterVictory") return PlayerInfo::getInstance()->getChapterStarRecord(argument) > 0;
    if (kind == "EnableClaimFreeChest") return PlayerInfo::getInstance()->getFreeChestLeftTime() <= 0;
    if (kind == "FitUpgradingBuildingTip") {
        return !BattleManager::getInstance()->isReplayMode() && buildingCanUpgrade(argument);
    }
    if (kind == "AchicevementCompleted") return PlayerInfo::getInstance()->getRedDotCount(kAchievementRedDot) > 0;
    if (kind == "GoldmineUnlocked") return PlayerInfo::getInstance()->isGoldmineUnlocked();
    if (kind == "TroopsOnField") {
        CampController* camp = BattleManager::getInstance()->getCampController1();
        return camp && camp->getCurPopulation() >= argument;
    }
    // The player's troops reach the number or outnumber the enemy's.
    if (kind == "TroopsAhead") {
        CampController* own = BattleManager::getInstance()->getCampController1();
        CampController* enemy = BattleManager::getInstance()->getCampController2();
        if (!own || !enemy || own->getCurPopulation() == 0) return false;
        return own->getCurPopulation() >= argument || own->getCurPopulation() > enemy->getCurPopulation();
    }
    // The building stands as high as it can go now, whatever the energy: at its highest level for
    // the player's level or short of another building's level, and not being raised.
    if (kind == "BuildingRaised") {
        CampController* camp = BattleManager::getInstance()->getCampController1();
        BuildingInfo* building = camp ? camp->getBuildingInfo(argument) : nullptr;
        return building && !building->isBusy() && !building->fitUpgradeExceptEnergyCondition();
    }
    // The house is full: no room to train more before an attack.
    if (kind == "TroopsFull") {
        CampController* camp = BattleManager::getInstance()->getCampController1();
        return camp && camp->getPopulationCapacity() > 0 && camp->getCurPopulation() >= camp->getPopulationCapacity();
    }
    if (kind == "ChapterAtMost") {
        BattleInfo* info = BattleManager::getInstance()->getBattleInfo();
        CampaignChapter* chapter = info && info->getBattleType() == BattleInfo::BattleChapter ? info->getCampaignChapter() : nullptr;
        return chapter && chapter->getChapterId() <= argument;
    }
    if (kind == "PlayerLevel") return PlayerInfo::getInstance()->getLevel() >= argument;
    return true;
}

}  // namespace

// Conditions joined by "&" must all hold.
bool GuideCommand::fitCondition() const {
    for (const std::string& condition : Utils::splitStringToVector(_conditionStr, "&"))
        if (!fitsOne(condition)) return false;
    return true;
}

GuideCommand* GuideCommand::create() {
    // The nothrow form returns null instead of throwing, hence the check. The object is
    // autoreleased, so a caller that keeps it must retain it.
    GuideCommand* command = new (std::nothrow) GuideCommand();
    if (command) command->autorelease();
    return command;
}

GuideCommand* GuideCommand::createWithByteStream(ByteStream* stream) { return TableRead::create<GuideCommand>(stream); }

const TableLayout& GuideCommand::layout() {
    static const TableLayout fields = {
        {"command_name", TableFieldKind::Text1},
        {"parent_id", TableFieldKind::MaskedInt},
        {"id", TableFieldKind::MaskedInt},
        {"text_key", TableFieldKind::Text1},
        {"touch_node_name", TableFieldKind::Text1},
        {"condition", TableFieldKind::Text1},
        {"battlefield", TableFieldKind::Bool},
        {"save_flag", TableFieldKind::Text1},
        {"novice", TableFieldKind::Bool},
        {"touch_area_type", TableFieldKind::MaskedInt},
    };
    return fields;
}

bool GuideCommand::initWithByteStream(ByteStream* stream) {
    // Words arrive masked and go straight into the fields; passing them through the setters would
    // mask them a second time.
    TableRead in(stream, layout());
    _commandName = in.text("command_name");
    _parentId = in.word("parent_id");
    _id = in.word("id");
    _textKeyStr = in.text("text_key");
    _touchNodeName = in.text("touch_node_name");
    _conditionStr = in.text("condition");
    _battlefieldCommand = in.flag("battlefield");
    _saveFlag = in.text("save_flag");
    _noviceGuide = in.flag("novice");
    _touchAreaType = in.word("touch_area_type");
    return in.done();
}

void GuideCommand::setParentId(int id) { _parentId = Utils::encryptIntValue(id); }
int GuideCommand::getParentId() const { return Utils::decryptIntValue(_parentId); }
void GuideCommand::setId(int id) { _id = Utils::encryptIntValue(id); }
int GuideCommand::getId() const { return Utils::decryptIntValue(_id); }
void GuideCommand::setTouchAreaType(int type) { _touchAreaType = Utils::encryptIntValue(type); }
int GuideCommand::getTouchAreaType() const { return Utils::decryptIntValue(_touchAreaType); }

eng::Vec2 GuideCommand::getDialogPosOffset() const {
    // Every other command leaves the dialog at its usual place.
    return _commandName == "ShowSkillDetail" ? eng::Vec2(0, -250) : eng::Vec2(0, 0);
}

eng::ui::Widget* GuideCommand::getTouchNode(eng::ui::Widget* root) const {
    if (!root || _touchNodeName.empty()) return nullptr;
    eng::ui::Widget* widget = root;
    // The name logged is the one not found, whichever place of the path it holds.
    for (const std::string& name : Utils::splitStringToVector(_touchNodeName, ";")) {
        // For "list;cell;button" the list is sought in root, the cell in the list and the button
        // in the cell. The first name that fails ends the walk, and no partly matched widget is
        // returned.
        widget = childNamed(widget, name);
        if (!widget) {
            Utils::logE("no node:%s", name.c_str());
            return nullptr;
        }
    }
    return widget;
}
