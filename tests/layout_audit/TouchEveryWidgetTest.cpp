// Every widget a finger can touch on every screen of the tour, touched once at its centre as a
// player touches it: each must answer with a change on screen (a text, a picture, a state, a
// widget shown or hidden), a new layer or scene, or a tip. A touch that answers nothing is printed
// as one line: screen, widget, where it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "Battle/BattleManager.h"
#include "Manager/GlobalManager.h"
#include "ScriptConsole.h"
#include "Scenes/BattleScene.h"
#include "Scenes/GameBaseLayer.h"
#include "Scenes/MainUILayer.h"
#include "Scenes/TipManager.h"
#include "TourFixture.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelListView.h"
#include "UI/KelPageView.h"
#include "UI/KelScrollView.h"
#include "Utils/Utils.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/GLView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace {

// A screen: the lines that open it from the menu as it starts (the battle tab), and the names of the
// widgets whose touchable descendants are touched there.
struct Screen {
    const char* name;
    std::vector<std::string> open;
    std::vector<std::string> roots;
};

const std::vector<std::string> kToChests = {"tap MainUILayer;panel_bottom;btn_chests", "wait 600"};
const std::vector<std::string> kToShop = {"tap MainUILayer;panel_bottom;btn_shop", "wait 600"};
const std::vector<std::string> kToPreparation = {"tap CampaignLayout;item_chapter11", "wait 800"};

std::vector<std::string> operator+(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const std::vector<Screen>& screens() {
    static const std::vector<Screen> list = {
        {"menu bars", {"wait 600"}, {"MainUILayer;panel_top", "MainUILayer;panel_bottom"}},
        {"battle tab", {"wait 600"}, {"CampaignLayout"}},
        {"preparation", kToPreparation, {"BattlePrepareLayer"}},
        {"HUD", kToPreparation + std::vector<std::string>{"tap panel_battle_content;btn_battle", "until BattleUILayer;btn_speed 20000", "wait 8000"},
         {"BattleUILayer"}},
        {"pause", kToPreparation + std::vector<std::string>{"tap panel_battle_content;btn_battle", "until BattleUILayer;btn_speed 20000", "wait 8000",
                                                             "tap btn_pause", "wait 600"},
         {"BattlePauseLayer"}},
        {"heroes tab", {"tap MainUILayer;panel_bottom;btn_heroes", "wait 600"}, {"HeroLayout"}},
        {"hero skills", {"tap MainUILayer;panel_bottom;btn_heroes", "wait 600", "tap panel_hero_detail;btn_skill", "wait 600"}, {"HeroSkillLayer"}},
        {"chests tab", kToChests, {"ChestLayout"}},
        {"keys shop", kToChests + std::vector<std::string>{"tap btn_add_keys", "wait 600"}, {"KeysShopLayer"}},
        {"shop tab", kToShop, {"ShopLayout"}},
        {"chest detail", kToShop + std::vector<std::string>{"tap panel_chest4;btn_detail", "wait 600"}, {"ChestDetailLayer"}},
        {"battle items", kToShop + std::vector<std::string>{"tap ShopLayout;btn_battle_items", "wait 600"}, {"ShopLayout"}},
        {"pay shop", {"tap panel_top;panel_diamond;btn_add_diamond", "wait 600"}, {"PayShopLayer"}},
        {"replays tab", {"tap MainUILayer;panel_bottom;btn_replay", "wait 600"}, {"ReplayLayout"}},
        {"item dialog", {"tap MainUILayer;panel_bottom;btn_replay", "wait 600", "tap ReplayLayout;btn_add_replay_capacity", "wait 600"}, {"ItemBuyOrUseLayer"}},
        {"others tab", {"tap MainUILayer;panel_bottom;btn_others", "wait 600"}, {"OtherLayout"}},
        {"exit alert", {"back", "wait 600"}, {"AlertDialogLayer"}},
        {"gold mine", {"tap panel_top;btn_goldmine", "wait 600"}, {"GoldmineLayer"}},
        {"achievements", {"tap CampaignLayout;btn_achieve", "wait 600"}, {"AchievementLayer"}},
        {"crusade", {"tap CampaignLayout;panel_event", "wait 600"}, {"CrusadeEventLayer"}},
    };
    return list;
}

bool shown(const eng::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The first widget of that name below node, depth first.
eng::ui::Widget* named(eng::Node* node, const std::string& name) {
    for (eng::Node* child : node->getChildren()) {
        auto* widget = dynamic_cast<eng::ui::Widget*>(child);
        if (widget && widget->getName() == name && shown(widget)) return widget;
        if (eng::ui::Widget* found = named(child, name)) return found;
    }
    return nullptr;
}

eng::ui::Widget* rootOf(const std::string& path) {
    eng::Node* node = eng::Director::getInstance()->getRunningScene();
    for (const std::string& name : Utils::splitStringToVector(path, ";")) {
        if (!node) return nullptr;
        node = named(node, name);
    }
    return dynamic_cast<eng::ui::Widget*>(node);
}

// Scroll containers take touches to scroll; what they hold is touched on its own.
bool scrolls(const eng::ui::Widget* widget) {
    return dynamic_cast<const KelListView*>(widget) || dynamic_cast<const KelScrollView*>(widget) ||
           dynamic_cast<const KelPageView*>(widget);
}

struct Target {
    std::string path;  // names from the root down, for the report
    float x, y;        // its centre in design points from the top left, as the console touches
};

void collect(eng::ui::Widget* widget, const std::string& path, std::vector<Target>& out) {
    const eng::Size visible = eng::GLView::getInstance()->getVisibleSize();
    for (eng::Node* child : widget->getChildren()) {
        auto* sub = dynamic_cast<eng::ui::Widget*>(child);
        if (!sub || !sub->isVisible()) continue;
        const std::string subPath = path + ";" + (sub->getName().empty() ? "-" : sub->getName());
        float x, y, w, h;
        ScriptConsole::worldRect(sub, x, y, w, h);
        const float cx = x + w / 2, cy = y + h / 2;
        const bool inView = cx > 0 && cy > 0 && cx < visible.width && cy < visible.height && w > 0 && h > 0;
        // The tab on show is where it should be: touching it again is no fault.
        auto* button = dynamic_cast<KelButton*>(sub);
        // So is a card that shows it is the one chosen.
        eng::ui::Widget* mark = named(sub, "img_selected");
        const bool checked = (button && button->getButtonState() == KelButton::STATE_CHECKED) || (mark && mark->getParent() != sub->getParent() && !dynamic_cast<KelButton*>(sub));
        const bool touchable = sub->isTouchEnabled() || (button && !button->getRefusalTip().empty());
        if (touchable && inView && !scrolls(sub) && !checked) out.push_back({subPath, cx, visible.height - cy});
        collect(sub, subPath, out);
    }
}

// What a player can see: every shown widget's name, kind, text, picture and button state.
std::multiset<std::string> screenLines() {
    std::multiset<std::string> lines;
    std::vector<eng::Node*> stack = {eng::Director::getInstance()->getRunningScene()};
    while (!stack.empty()) {
        eng::Node* node = stack.back();
        stack.pop_back();
        if (!node || !node->isVisible()) continue;
        for (eng::Node* child : node->getChildren()) stack.push_back(child);
        auto* widget = dynamic_cast<eng::ui::Widget*>(node);
        if (!widget) continue;
        std::string line = widget->getName() + "|" + typeid(*widget).name();
        if (auto* text = dynamic_cast<eng::ui::TextBMFont*>(widget)) line += "|" + text->getStringValue();
        if (auto* text = dynamic_cast<eng::ui::Text*>(widget)) line += "|" + text->getStringValue();
        if (auto* image = dynamic_cast<KelImageView*>(widget)) line += "|" + image->getTextureFileName();
        if (auto* button = dynamic_cast<KelButton*>(widget))
            line += "|" + button->getNormalFileName() + "|" + std::to_string(button->getButtonState());
        lines.insert(line);
    }
    return lines;
}

std::set<std::string> changed(const std::multiset<std::string>& before, const std::multiset<std::string>& after) {
    std::vector<std::string> out;
    std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(out));
    return {out.begin(), out.end()};
}

// Where the player is: the scene, the layers stacked on it, the menu's page.
struct Place {
    eng::Scene* scene;
    std::vector<GameBaseLayer*> layers;
    eng::Node* page;
    bool operator==(const Place& other) const { return scene == other.scene && layers == other.layers && page == other.page; }
};

Place here() {
    Place place{eng::Director::getInstance()->getRunningScene(), {}, nullptr};
    for (GameBaseLayer* layer : GlobalManager::getInstance()->getLayerArray()) place.layers.push_back(layer);
    if (auto* menu = dynamic_cast<MainUILayer*>(GlobalManager::getInstance()->getMainUILayer())) place.page = menu->getCurPage();
    return place;
}

class TouchEveryWidgetTest : public tour::TourTest {
protected:
    // The screen opened from a fresh start's menu; its targets, or none when it cannot be opened.
    std::vector<Target> open(const Screen& screen) {
        const std::string failed = play(screen.open);
        if (!failed.empty()) {
            note(screen.name, "cannot open: " + failed);
            return {};
        }
        return collectAll(screen);
    }
    std::vector<Target> collectAll(const Screen& screen) {
        std::vector<Target> targets;
        for (const std::string& path : screen.roots) {
            eng::ui::Widget* root = rootOf(path);
            if (!root) {
                note(screen.name, "no " + path);
                continue;
            }
            collect(root, path, targets);
        }
        return targets;
    }
    // Back to the menu's battle tab as the game starts, with nothing stacked on it.
    bool home() {
        GlobalManager::getInstance()->popAllLayer();
        eng::Director* director = eng::Director::getInstance();
        if (director->getSceneCount() > 1) {
            // A battle is left as the pause screen leaves it: paused first, so it ends with no result.
            BattleManager* battle = BattleManager::getInstance();
            if (battle->getBattleState() == BattleRunning) battle->battlePause(true);
            battle->battleStop();
            director->resume();
            BattleScene::leaveToMainScene();
        }
        return play({"until MainUILayer;panel_bottom;btn_battle 20000", "wait 1000", "tap MainUILayer;panel_bottom;btn_battle", "wait 600"}).empty();
    }
};

// Touches whose answer lies outside the game: the phone's e-mail app, the end of the game.
const std::set<std::string> kOutside = {"OtherLayout;panel_feedback;btn_email", "AlertDialogLayer;btn_right"};

TEST_P(TouchEveryWidgetTest, EveryTouchActsOrSaysWhy) {
    veteranPlayer();
    start();
    for (const Screen& screen : screens()) {
        std::set<std::string> done;
        std::vector<Target> targets = open(screen);
        // One widget at a time, found by its names (and its place among widgets of the same
        // names), so a screen opened again with more or fewer widgets goes on where it was.
        for (int round = 0; round < 300; ++round) {
            const Target* next = nullptr;
            std::string key;
            std::map<std::string, int> seen;
            for (const Target& target : targets) {
                key = target.path + "#" + std::to_string(seen[target.path]++);
                if (!done.count(key) && !kOutside.count(target.path)) {
                    next = &target;
                    break;
                }
            }
            if (!next) break;
            const Target target = *next;
            done.insert(key);
            TipManager::getInstance()->hideTip();
            const Place before = here();
            const auto still = screenLines();
            run("frames 6");
            const auto rest = screenLines();
            const std::set<std::string> byItself = changed(still, rest);
            run(Utils::formatString("touch %.0f %.0f", target.x, target.y));
            run("frames 6");
            std::set<std::string> byTouch = changed(rest, screenLines());
            for (const std::string& line : byItself) byTouch.erase(line);
            const bool moved = !(here() == before);
            if (!moved && byTouch.empty()) {
                note(screen.name, target.path + Utils::formatString(" at (%.0f, %.0f) answers nothing", target.x, target.y));
                continue;
            }
            // The touch left the screen or changed it: it opens again for the next widget.
            if (!home()) {
                note(screen.name, "cannot go back to the menu after " + target.path);
                break;
            }
            targets = open(screen);
        }
        if (!home()) {
            note(screen.name, "cannot go back to the menu");
            break;
        }
    }
    EXPECT_TRUE(findings.empty()) << "the touches that answer nothing are printed above, one a line";
}

INSTANTIATE_TEST_SUITE_P(Phone, TouchEveryWidgetTest, ::testing::Values(tour::Shape{1280, 720, false, {}}),
                         [](const ::testing::TestParamInfo<tour::Shape>& info) { return tour::shapeName(info.param); });

}  // namespace
