"""The tutorial: the novice script walked once from the first start, and the feature introductions.

The novice script: the welcome, the campaign, the first chapter's battle, the end screen, the first
chest opened, the next battle, and the shop with its free chest once chapter 5 opens it.

A novice step's save flag is the "group:step" to resume at after it; a step of another script ends
its script with a save flag holding the group number. Touch paths are the widget names from the
screen's root to the widget pointed at, one name per level of the layout's nesting (a list's cells
are found inside the list); a step is shown only on a screen where its widget shows, and a step
that points at a list rings its first card. A text step points at nothing by design and shows only
its text: its touch area type is TEXT_ONLY and its path empty, and no other step has either
("TouchHeroItemUseSkill" names no fixed hero button, since the hero that can use its skill is any
of the row). The tests show every step on its screen and require its widget, or this marker.

A condition is a kind, or a kind and a number joined by ":"; conditions joined by "&" must all
hold. A script of battle steps without a save flag is walked again in each battle.
"""

# Touch area types: RING rings the widget and points the finger at it, FINGER only points;
# TEXT_ONLY marks a text step, which points at nothing on purpose and goes on at a touch.
FINGER, RING, TEXT_ONLY = 0, 1, 2
TEXT_STEP = ""

# group, step, name, text key, touch path, condition, battlefield, save flag, touch area type
#
# The saved flags resume where a restart lands, in the menu: before the first victory at the
# campaign's first chapter (a battle quit half-way is fought again with the guide), after it at
# the chests. The first battle's attack waits until five footmen stand together: one at a time
# they die against the castle.
NOVICE = [
    (1, 1, "Introduction", "guide_intro", TEXT_STEP, "", False, "1:2", TEXT_ONLY),
    (1, 2, "TouchBattleBtn", "guide_touch_battle", "panel_bottom;btn_battle", "", False, "", RING),
    (1, 3, "TouchChapter", "guide_touch_chapter", "panel_chapter;panel_chapter_tier1;item_chapter1", "", False, "", RING),
    (1, 4, "TouchBattleBtn", "guide_start_battle", "panel_battle_content;btn_battle", "", False, "", RING),
    (2, 1, "BattleIntroduction", "guide_battle_intro", TEXT_STEP, "", True, "", TEXT_ONLY),
    (2, 2, "TouchHeroItem", "guide_train_hero", "panel_hero;hero_item_selection0", "EnableTrainingHero:103", True, "", RING),
    (2, 3, "TouchBuildingItem", "guide_upgrade_building", "panel_left;panel_building;item_building0", "EnableUpgradeBuilding:1", True, "", RING),
    (2, 4, "TouchAttackBtn", "guide_attack", "btn_attack", "TroopsOnField:5", True, "", RING),
    (3, 1, "TouchNextBtn", "guide_next", "panel_bottom;btn_next", "ChapterVictory:1", False, "3:2", RING),
    (3, 2, "TouchChestsBtn", "guide_chests", "panel_bottom;btn_chests", "", False, "", RING),
    (3, 3, "TouchChestItem", "guide_chest_item", "listview_my_chest;item_chest0", "", False, "", RING),
    (3, 4, "TouchOpenBtn", "guide_open_chest", "btn_open", "", False, "4:1", RING),
    (4, 1, "TouchBattleBtn", "guide_next_battle", "panel_bottom;btn_battle", "", False, "5:1", RING),
    (5, 1, "TouchShopBtn", "guide_shop", "panel_bottom;btn_shop", "ChapterVictory:5", False, "", RING),
    (5, 2, "TouchShopClaimBtn", "guide_free_chest", "panel_treasure_chests;panel_chest1;btn_claim",
     "EnableClaimFreeChest", False, "6:1", RING),
]

OTHERS = [
    (101, 1, "TouchGoldmine", "guide_goldmine", "panel_top;btn_goldmine", "GoldmineUnlocked", False, "101", RING),
    (103, 1, "TouchCrusadeEvent", "guide_crusade", "panel_event", "ChapterVictory:10", False, "103", RING),
    (104, 1, "TouchAchievementBtn", "guide_achievement", "btn_achieve", "AchicevementCompleted", False, "104", RING),
    (105, 1, "TouchHeroSkillBtn", "guide_hero_skill", "panel_hero_detail;btn_skill", "ChapterVictory:3", False, "", RING),
    (105, 2, "ShowSkillDetail", "guide_skill_detail", TEXT_STEP, "", False, "105", TEXT_ONLY),
    (106, 1, "TouchItemsBtn", "guide_shop_items", "btn_battle_items", "ChapterVictory:5", False, "", RING),
    (106, 2, "IntroduceItems", "guide_items_intro", TEXT_STEP, "", False, "106", TEXT_ONLY),
    (107, 1, "TouchMyTroopsPanel", "guide_my_troops", "panel_my_troops", "ChapterVictory:1", False, "", RING),
    (107, 2, "SelectHero", "guide_select_hero", "panel_change_my_troops;listview_hero_items", "", False, "", RING),
    (107, 3, "TouchConfirmBtn", "guide_confirm", "panel_change_my_troops;btn_confirm", "", False, "107", RING),
    (108, 1, "TouchMyItemsPanel", "guide_my_items", "panel_my_items", "ChapterVictory:5", False, "", RING),
    (108, 2, "SelectItems", "guide_select_items", "panel_select_items;listview_items", "", False, "", RING),
    (108, 3, "TouchBuyItemsBtn", "guide_buy_items", "panel_select_items;panel_items_detail;btn_buy", "", False, "108", RING),
    (109, 1, "TouchItemsBtn", "guide_battle_items", "panel_left;btn_items", "ChapterVictory:6", True, "", RING),
    (109, 2, "BattleItemsIntroduction", "guide_battle_items_intro", TEXT_STEP, "", True, "", TEXT_ONLY),
    (109, 3, "BackToBuilding", "guide_back_to_building", "panel_left;btn_building", "", True, "109", RING),
    (110, 1, "TouchHeroItemUseSkill", "guide_use_skill", TEXT_STEP, "", True, "110", TEXT_ONLY),
    (111, 1, "TouchBuildingItem4", "guide_build_altar", "panel_left;panel_building;item_building3", "FitUpgradingBuildingTip:4", True, "111", RING),
    # Level 3 opens the generator's, the house's and the altar's next levels at once.
    (112, 1, "TouchBuildingItem2", "guide_level3_buildings", "panel_left;panel_building;item_building1", "PlayerLevel:3", True, "112", RING),
    # Reminders in every battle of the early chapters: attack once the house is full and raised as
    # far as it goes (a few heroes at a time die against the enemy's castle), and raise a full house
    # when the energy is there. No save flag ends them; each battle walks them again.
    (113, 1, "TouchAttackBtn", "guide_attack_reminder", "btn_attack",
     "ChapterVictory:1&ChapterAtMost:5&TroopsFull&BuildingRaised:2", True, "", RING),
    (114, 1, "TouchBuildingItem2", "guide_house_reminder", "panel_left;panel_building;item_building1",
     "ChapterVictory:1&ChapterAtMost:5&TroopsFull&EnableUpgradeBuilding:2", True, "", RING),
]

TEXTS = {
    "guide_intro": "Welcome, commander! Your castle stands on the left, the enemy's on the right. Touch to begin.",
    "guide_touch_battle": "Open the campaign.",
    "guide_touch_chapter": "Pick the first chapter.",
    "guide_start_battle": "Your footman is ready. Touch Battle!",
    "guide_battle_intro": "Energy flows in over time. Spend it on heroes and buildings; the heroes wait at your castle until you attack.",
    "guide_train_hero": "Train a footman: touch its button.",
    "guide_upgrade_building": "Upgrade the energy generator to earn energy faster, then train a footman whenever you can.",
    "guide_attack": "Five footmen stand together: attack! Keep training footmen as energy allows.",
    "guide_attack_reminder": "Your house is full: attack now! Keep training heroes as energy allows.",
    "guide_next": "Victory! Touch Next to see what you won.",
    "guide_chests": "Chests hold new heroes and gold.",
    "guide_chest_item": "Touch your new chest to see what it holds.",
    "guide_open_chest": "Open it with a key, then touch to take each reward.",
    "guide_next_battle": "New heroes join your troops. Open the campaign and fight the next chapter!",
    "guide_goldmine": "Your gold mine is open: it fills with gold while you are away.",
    "guide_shop": "The shop is open: a free chest waits there every few hours.",
    "guide_free_chest": "Claim your free chest.",
    "guide_crusade": "The crusade has begun: twenty battles against rising armies.",
    "guide_achievement": "You completed an achievement. Claim its reward!",
    "guide_hero_skill": "Heroes grow stronger with their skills. Have a look.",
    "guide_skill_detail": "Upgrade a skill with gold once your hero is strong enough.",
    "guide_shop_items": "Battle items turn a battle your way.",
    "guide_items_intro": "Buy items here, then take up to three into each battle.",
    "guide_my_troops": "Choose which heroes to bring.",
    "guide_select_hero": "Touch a hero to put it into a free slot; touch a slot to take a hero out.",
    "guide_confirm": "Confirm your troops, then touch Battle.",
    "guide_my_items": "Choose the battle items to bring.",
    "guide_select_items": "Touch an item to put it into a slot.",
    "guide_buy_items": "Buy more of an item here.",
    "guide_battle_items": "Your battle items are here.",
    "guide_battle_items_intro": "Each item costs energy and works for a few seconds.",
    "guide_back_to_building": "Back to your buildings.",
    "guide_use_skill": "Your altar hero is full of rage: touch it to unleash its skill!",
    "guide_build_altar": "Build the altar to call mighty altar heroes into battle.",
    "guide_house_reminder": "Your house is full: upgrade it to hold more heroes, then fill it and attack.",
    "guide_level3_buildings": "Level 3: the energy generator, the house and the altar can rise further. A bigger house holds more heroes.",
}


def guide_records():
    rows = []
    for novice, table in ((True, NOVICE), (False, OTHERS)):
        for (group, step, name, text, path, cond, field, flag, area) in table:
            if (path == TEXT_STEP) != (area == TEXT_ONLY):
                raise ValueError("guide step %d:%d: a text step has the type TEXT_ONLY and no path, "
                                 "any other step a path" % (group, step))
            rows.append({"command_name": name, "parent_id": group, "id": step, "text_key": text,
                         "touch_node_name": path, "condition": cond, "battlefield": field,
                         "save_flag": flag, "novice": novice, "touch_area_type": area})
    return rows
