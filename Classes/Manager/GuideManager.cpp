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
constexpr float kPollSeconds = 0.5f;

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
// Shown on screen: itself and every parent visible.
bool visibleWidget(const eng::Node* widget) {
    if (!widget) return false;
    for (const eng::Node* node = widget; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The layer the player looks at: the topmost stacked on the running scene, or null.
GameBaseLayer* topLayer() {
    const eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    const auto& layers = GlobalManager::getInstance()->getLayerArray();
    for (size_t i = layers.size(); i > 0; --i)
        if (layers.at(i - 1)->getParent() == scene) return layers.at(i - 1);
    return nullptr;
}

bool onTopScreen(const eng::Node* root) {
    const eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    const GameBaseLayer* top = topLayer();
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
            auto it = _otherScripts.begin();
            while (it != _otherScripts.end() && it->first != group) ++it;
            if (it == _otherScripts.end()) it = _otherScripts.insert(it, {group, eng::RefIntMap<GuideCommand>()});
            it->second.insert(command->getId(), command);
        }
    }
    const std::vector<std::string> flag = Utils::splitStringToVector(player->getNoviceGuideFlag(), ":");
    if (flag.size() == 2) {
        _curNoviceGroup = std::atoi(flag[0].c_str());
        _curNoviceStep = std::atoi(flag[1].c_str());
    }
    skipWonEndScreen();
}

// An end screen's step shows only on the end screen. A player who quit there after winning comes
// back to the menu: the guide goes on after that step, not at the battle already won.
void GuideManager::skipWonEndScreen() {
    for (const auto& group : _noviceScript) {
        for (const auto& entry : group.second) {
            GuideCommand* command = entry.second;
            if (command->getCommandName() != "TouchNextBtn") continue;
            const auto at = std::make_pair(group.first, entry.first);
            if (at < std::make_pair(_curNoviceGroup, _curNoviceStep) || !command->fitCondition()) return;
            _curNoviceGroup = at.first;
            _curNoviceStep = at.second;
            advanceNovice();
            return;
        }
    }
}

void GuideManager::advanceNovice() {
    const size_t steps = _noviceScript[_curNoviceGroup].size();
    if (_curNoviceStep == static_cast<int>(steps)) {
        ++_curNoviceGroup;
        _curNoviceStep = 1;
    } else {
        ++_curNoviceStep;
    }
}

bool GuideManager::rewindNovice(const std::string& name, bool save) {
    for (const auto& group : _noviceScript) {
        for (const auto& entry : group.second) {
            if (entry.second->getCommandName() != name) continue;
            _curNoviceGroup = group.first;
            _curNoviceStep = entry.first;
            if (save) PlayerInfo::getInstance()->saveNoviceGuideFlag(Utils::formatString("%d:%d", group.first, entry.first));
            return true;
        }
    }
    return false;
}

void GuideManager::offerNextStep() {
    if (GameBaseLayer* top = topLayer()) {
        top->showNextGuideCommand();
    } else if (GameHelper::isInMainScene()) {
        if (GameBaseLayer* mainUILayer = GlobalManager::getInstance()->getMainUILayer()) mainUILayer->showNextGuideCommand();
    }
}

// A novice step due and not on screen is asked for again: a screen closed by the back key or a
// dialog, or a restart, leaves no screen that would otherwise ask.
void GuideManager::pollNovice(float realDt) {
    _pollTime += realDt;
    if (_pollTime < kPollSeconds) return;
    _pollTime = 0.0f;
    if (getGuideLayer()->isShowing() || !menuBuilt() || GameConfig::enableFunc(GameFuncNoNoviceGuide)) return;
    GuideCommand* command = getCurNoviceGuideCommand();
    if (!command || command->isBattlefieldCommand() || !command->fitCondition()) return;
    offerNextStep();
}

// Real seconds: a battle's speed-up does not hurry the guide.
void GuideManager::update(float dt) {
    const float scale = eng::Director::getInstance()->getScheduler()->getTimeScale();
    const float realDt = scale > 0.0f ? dt / scale : dt;
    _guideTime += realDt;
    if (_offerPending) {
        _offerPending = false;
        if (!getGuideLayer()->isShowing()) offerNextStep();
    }
    pollNovice(realDt);
}

void GuideManager::startBattle() {
    for (const auto& script : _otherScripts) {
        bool battleOnly = !script.second.empty();
        bool saved = false;
        for (const auto& entry : script.second) {
            battleOnly = battleOnly && entry.second->isBattlefieldCommand();
            saved = saved || !entry.second->getSaveFlag().empty();
        }
        if (battleOnly && !saved) _otherProgress.erase(script.first);
    }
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

void GuideManager::finishIfFrames(const std::string& names, eng::ui::Widget* rootWidget, eng::ui::Widget* widget, bool novice) {
    if (!widget || !isGuide(names, false, novice)) return;
    GuideCommand* command = novice ? getCurNoviceGuideCommand() : getOtherGuideCommand(names, false);
    if (command && command->getTouchNode(rootWidget) == widget) finishCommand(command);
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
    // A step that points at a widget this screen does not hold belongs to another screen: shown
    // here as a bare text it would ask for what the player cannot see.
    eng::ui::Widget* touchNode = command->needShowTouchArea() ? command->getTouchNode(rootWidget) : nullptr;
    if (command->needShowTouchArea() && !visibleWidget(touchNode)) return;
    GuideLayer* layer = getGuideLayer();
    if (!command->isNoviceGuide() && layer->isShowing()) return;
    eng::setRetained(_rootWidget, rootWidget);
    // What the last step framed and said goes first.
    layer->resetAllState();
    layer->setTouchArea(eng::Rect(0, 0, 0, 0));
    layer->setCurGuideCommand(command);
    layer->attachToRootLayer();
    _guideTime = 0.0f;
    bool touchEmptyShowNext = true;
    if (eng::ui::Widget* widget = touchNode) {
        layer->setTouchAreaWithWidget(widget, command->getTouchAreaType());
        // A battle's introduction does not stop the battle: a touch anywhere lets it go.
        touchEmptyShowNext = !command->isNoviceGuide() && command->isBattlefieldCommand();
    }
    // Also without a text: a step that frames nothing must not leave every touch blocked.
    layer->setTouchEmptyShowNext(touchEmptyShowNext);
    if (!command->getTextKeyStr().empty()) {
        layer->showGuideDialog(Utils::getString(command->getTextKeyStr()), command->getDialogPosOffset());
    }
}

void GuideManager::finishCommand(GuideCommand* command) {
    if (!command) return;
    command->retain();
    // The layer goes with the step, in a battle too: left there to block every touch until the
    // next step, it would hold a pause screen opened in between for ever, since a paused battle
    // offers no step. The battle offers the next one on its next tick.
    if (command->isBattlefieldCommand()) BattleManager::getInstance()->battleContinue();
    getGuideLayer()->detachSelf();
    if (command->isNoviceGuide()) {
        if (command == getCurNoviceGuideCommand()) {
            if (!command->getSaveFlag().empty()) PlayerInfo::getInstance()->saveNoviceGuideFlag(command->getSaveFlag());
            advanceNovice();
        }
    } else if (!command->getSaveFlag().empty()) {
        const int group = std::atoi(command->getSaveFlag().c_str());
        PlayerInfo::getInstance()->saveOtherGuide(group);
        for (auto it = _otherScripts.begin(); it != _otherScripts.end(); ++it) {
            if (it->first != group) continue;
            _otherScripts.erase(it);
            break;
        }
        _otherProgress.erase(group);
    } else {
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
