/*
 * Runs the tutorial: it loads scripted steps, decides which step fits the screen that asks, shows
 * it through one shared GuideLayer and records progress when it is finished. Novice steps form a
 * single sequence with a current group and step, while the other guides each advance on their own.
 * Screens call checkGuideAndShow() with the names they can serve and checkGuideAndFinish() once
 * the player has acted. Both pass through isGuide(), which refuses until the main menu is built.
 * Finishing moves the position on, and the next matching call shows the following step.
 */
#include "Manager/GuideManager.h"

#include <cstdlib>
#include <new>

#include "Battle/BattleManager.h"
#include "Data/GuideCommand.h"
#include "Data/PlayerInfo.h"
#include "Manager/GameConfig.h"
#include "Manager/GlobalManager.h"
#include "Scenes/GuideLayer.h"
#include "Scenes/MainUILayer.h"
#include "Utils/ByteStream.h"
#include "Utils/GameHelper.h"
#include "Utils/Utils.h"
#include "Utils/VisibleRect.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widget.h"

namespace {
GuideManager* s_instance = nullptr;

// The names come as a list parted by semicolons and a piece must match in full: "A;B" contains "A"
// but not "AB".
bool nameIn(const std::string& name, const std::string& names) {
    for (const std::string& piece : Utils::splitStringToVector(names, ";"))
        if (piece == name) return true;
    return false;
}

bool menuBuilt() {
    // The cast also gives null when no menu is registered, so this answers false then.
    auto* mainUILayer = dynamic_cast<MainUILayer*>(GlobalManager::getInstance()->getMainUILayer());
    return mainUILayer && mainUILayer->isAllLayoutInitFinished();
}

// The screen of root is what the player sees: it is on the running scene, inside the topmost layer
// stacked there, if any. The menu stays built under a battle and under its pop-ups, and a step
// framing one of its widgets there would block the screen on top.
bool onTopScreen(const eng::Node* root) {
    const eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    const GameBaseLayer* top = nullptr;
    const auto& layers = GlobalManager::getInstance()->getLayerArray();
    // From the top down, skipping layers that are not direct children of the running scene.
    for (size_t i = layers.size(); i > 0 && !top; --i)
        if (layers.at(i - 1)->getParent() == scene) top = layers.at(i - 1);
    // Climbs from root to the scene. Meeting the top layer first means root lies inside it;
    // reaching the scene first counts only when no layer is stacked there. A root outside the
    // scene runs out of parents and fails.
    for (const eng::Node* node = root; node; node = node->getParent()) {
        if (node == top) return true;
        if (node == scene) return top == nullptr;
    }
    return false;
}
}  // namespace

GuideManager* GuideManager::getInstance() {
    if (!s_instance) {
        s_instance = new (std::nothrow) GuideManager();
        s_instance->init();
    }
    return s_instance;
}

void GuideManager::destroyInstance() {
    if (!s_instance) return;
    GuideManager* old = s_instance;
    s_instance = nullptr;
    eng::Director::getInstance()->getScheduler()->unscheduleUpdate(old);
    // The scene may still hold the guide layer, so it is taken off before the manager lets go of
    // it.
    if (old->_guideLayer) old->_guideLayer->detachSelf();
    old->release();
}

GuideManager::~GuideManager() {
    eng::releaseAndNull(_rootWidget);
    eng::releaseAndNull(_guideLayer);
}

bool GuideManager::init() {
    load();
    eng::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
    return true;
}

// Sorts the steps into novice groups and other groups. Other groups the player has finished are
// dropped here, while novice groups all stay, because the saved flag tells how far the player got.
void GuideManager::load() {
    PlayerInfo* player = PlayerInfo::getInstance();
    if (ByteStream* stream = Utils::getByteStreamWithFile("config/guide_command.cfg", false, true)) {
        const int count = stream->ReadInt();
        for (int i = 0; i < count; ++i) {
            GuideCommand* command = GuideCommand::createWithByteStream(stream);
            if (!command) break;
            const int group = command->getParentId();
            if (command->isNoviceGuide()) {
                _noviceScript[group].insert(command->getId(), command);
                continue;
            }
            if (player->hasFinishedOtherGuide(group)) continue;
            // Searched in a list to keep the groups in file order, since getOtherGuideCommand()
            // returns the first match.
            auto it = _otherScripts.begin();
            while (it != _otherScripts.end() && it->first != group) ++it;
            if (it == _otherScripts.end()) it = _otherScripts.insert(it, {group, eng::RefIntMap<GuideCommand>()});
            it->second.insert(command->getId(), command);
        }
    }
    // A flag of "3:2" resumes at group 3, step 2. A flag without exactly two parts leaves the
    // starting position as it is.
    const std::vector<std::string> flag = Utils::splitStringToVector(player->getNoviceGuideFlag(), ":");
    if (flag.size() == 2) {
        _curNoviceGroup = std::atoi(flag[0].c_str());
        _curNoviceStep = std::atoi(flag[1].c_str());
    }
}

// Real seconds: a battle's speed-up does not hurry the guide.
void GuideManager::update(float dt) {
    const float scale = eng::Director::getInstance()->getScheduler()->getTimeScale();
    // The check keeps a time scale of 0 from causing a division by zero.
    _guideTime += scale > 0.0f ? dt / scale : dt;
}

std::vector<int> GuideManager::getOtherGroupIds() const {
    std::vector<int> groups;
    for (const auto& script : _otherScripts) groups.push_back(script.first);
    return groups;
}

// Null once the current group lies past the last one, which is how the end of the novice guide
// shows.
GuideCommand* GuideManager::getCurNoviceGuideCommand() const {
    auto group = _noviceScript.find(_curNoviceGroup);
    return group == _noviceScript.end() ? nullptr : group->second.at(_curNoviceStep);
}

GuideCommand* GuideManager::getOtherGuideCommand(const std::string& names, bool battlefieldOnly) const {
    // "TouchItemsBtn" is a step of the shop and of the battle: on the menu a battle's step is never
    // the answer, so the shop cannot take it.
    const bool inMenu = GameHelper::isInMainScene();
    for (const auto& script : _otherScripts) {
        auto done = _otherProgress.find(script.first);
        // Each group offers just its next step: 1 at first, or 3 after step 2 is done. The ids in
        // a group must therefore run from 1 without gaps, and a group with no step left gives
        // null.
        GuideCommand* candidate = script.second.at(done == _otherProgress.end() ? 1 : done->second + 1);
        if (!candidate) continue;
        if (battlefieldOnly && !candidate->isBattlefieldCommand()) continue;
        if (inMenu && candidate->isBattlefieldCommand()) continue;
        if (nameIn(candidate->getCommandName(), names) && candidate->fitCondition()) return candidate;
    }
    return nullptr;
}

bool GuideManager::isGuide(const std::string& names, bool battlefieldOnly, bool novice) {
    if (!menuBuilt()) return false;
    if (!novice) return getOtherGuideCommand(names, battlefieldOnly) != nullptr;
    // This switch turns off the novice guide alone; the other guides were answered above.
    if (GameConfig::enableFunc(GameFuncNoNoviceGuide)) return false;
    GuideCommand* command = getCurNoviceGuideCommand();
    if (!command) return false;
    if (battlefieldOnly && !command->isBattlefieldCommand()) return false;
    return nameIn(command->getCommandName(), names) && command->fitCondition();
}

void GuideManager::checkGuideAndShow(const std::string& names, eng::ui::Widget* rootWidget, bool battlefieldOnly,
                                     bool novice) {
    if (!isGuide(names, battlefieldOnly, novice)) return;
    showNext(rootWidget, novice ? getCurNoviceGuideCommand() : getOtherGuideCommand(names, battlefieldOnly));
}

void GuideManager::checkGuideAndFinish(const std::string& names, bool battlefieldOnly, bool novice) {
    if (isGuide(names, battlefieldOnly, novice)) finishCommandWithName(names, novice);
}

GuideLayer* GuideManager::getGuideLayer() {
    // Created at first need and kept between steps, so detaching it from the screen does not
    // destroy it.
    if (!_guideLayer) eng::setRetained(_guideLayer, GuideLayer::create());
    return _guideLayer;
}

void GuideManager::showNext(eng::ui::Widget* rootWidget, GuideCommand* command) {
    if (!command) return;
    // Not yet: the screen offers its step again when it is back on top.
    if (rootWidget && !onTopScreen(rootWidget)) return;
    eng::setRetained(_rootWidget, rootWidget);
    GuideLayer* layer = getGuideLayer();
    // An optional guide waits while another step is on display; a novice step takes its place.
    if (!command->isNoviceGuide() && layer->isShowing()) return;
    // What the last step framed and said goes first.
    layer->resetAllState();
    layer->setTouchArea(eng::Rect(0, 0, 0, 0));
    layer->setCurGuideCommand(command);
    layer->attachToRootLayer();
    // Counts from the moment this step appears.
    _guideTime = 0.0f;
    // A touch outside the frame moves on unless a widget was found and framed. Optional battle
    // steps allow it even then.
    bool touchEmptyShowNext = true;
    if (command->needShowTouchArea()) {
        if (eng::ui::Widget* widget = command->getTouchNode(rootWidget)) {
            layer->setTouchAreaWithWidget(widget, command->getTouchAreaType());
            touchEmptyShowNext = false;
            if (!command->isNoviceGuide() && command->isBattlefieldCommand()) touchEmptyShowNext = true;
        }
    }
    // Also without a text: a step that frames nothing must not leave every touch blocked.
    layer->setTouchEmptyShowNext(touchEmptyShowNext);
    if (!command->getTextKeyStr().empty()) {
        layer->showGuideDialog(Utils::getString(command->getTextKeyStr()), command->getDialogPosOffset());
    }
}

// Resumes the battle or takes the guide off the screen first, then records the progress in the way
// that fits the kind of guide.
void GuideManager::finishCommand(GuideCommand* command) {
    if (!command) return;
    // Erasing a finished group below can drop the last reference to this command while it is still
    // in use.
    command->retain();
    GuideLayer* layer = getGuideLayer();
    if (command->isBattlefieldCommand()) {
        BattleManager::getInstance()->battleContinue();
        if (command->isNoviceGuide() && command->getCommandName() != "TouchAttackBtn") {
            // The layer stays and blocks every touch until the next step shows.
            layer->resetAllState();
            layer->setTouchArea(eng::Rect(0, 0, 0, 0));
        } else {
            layer->detachSelf();
        }
    } else {
        layer->detachSelf();
    }
    if (command->isNoviceGuide()) {
        // A step that is no longer the current one must not move the position on.
        if (command == getCurNoviceGuideCommand()) {
            // What is saved is the command's own flag, not the counted position, so after a
            // restart the guide resumes at the last step that carried one.
            if (!command->getSaveFlag().empty()) PlayerInfo::getInstance()->saveNoviceGuideFlag(command->getSaveFlag());
            const size_t steps = _noviceScript[_curNoviceGroup].size();
            // The group's size serves as its last step id: after step 4 of 4 in group 2 comes
            // group 3, step 1.
            if (_curNoviceStep == static_cast<int>(steps)) {
                ++_curNoviceGroup;
                _curNoviceStep = 1;
            } else {
                ++_curNoviceStep;
            }
        }
    } else if (!command->getSaveFlag().empty()) {
        // The flag names the group to close, which is saved as finished and dropped whole, so it
        // offers no more steps.
        const int group = std::atoi(command->getSaveFlag().c_str());
        PlayerInfo::getInstance()->saveOtherGuide(group);
        for (auto it = _otherScripts.begin(); it != _otherScripts.end(); ++it) {
            if (it->first != group) continue;
            _otherScripts.erase(it);
            break;
        }
        _otherProgress.erase(group);
    } else {
        // Kept in memory only: a group left halfway starts again from step 1 after a restart.
        _otherProgress[command->getParentId()] = command->getId();
    }
    command->release();
}

void GuideManager::finishCommandWithName(const std::string& name, bool novice) {
    if (!novice) {
        finishCommand(getOtherGuideCommand(name, false));
        return;
    }
    GuideCommand* command = getCurNoviceGuideCommand();
    if (command && command->getCommandName() == name) finishCommand(command);
}

// Finishes the current novice step by its own name, without the checks of isGuide().
void GuideManager::finishCurCommand() {
    if (GuideCommand* command = getCurNoviceGuideCommand()) finishCommandWithName(command->getCommandName(), true);
}
