"""English texts of the game (language 1).

Keys with printf placeholders are filled by the game; the placeholders here match what the
callers pass (for example "skill_desc%d" gets the arguments listed per skill kind).
"""

from battle_data import HEROES, SKILL_KINDS
from campaign_data import ACHIEVEMENTS
from guide_data import TEXTS as GUIDE_TEXTS
from progression_data import BATTLE_ITEMS

HERO_NAMES = {
    101: "Archer", 102: "Ranger", 103: "Footman", 104: "Militia", 105: "Grenadier",
    106: "Wolf Rider", 107: "Acolyte", 108: "Thorn Guard", 201: "Knight", 202: "Frost Archer",
    203: "Berserker", 204: "Alchemist", 205: "Priest", 206: "Guardian", 207: "Troll Hunter",
    301: "Paladin", 302: "Frost Mage", 303: "Fire Lord", 304: "Storm Caller", 305: "Ogre",
    306: "Night Stalker", 307: "Thunderer", 308: "Warlord", 401: "Archmage", 402: "Blademaster",
    403: "Windrunner", 404: "Mountain King", 405: "Oracle", 406: "Death Knight",
    407: "Storm Lord", 408: "Dragon Lord",
}

# name, description; placeholders follow the argument order the game uses for the kind.
SKILL_TEXTS = {
    "Shield": ("Shield", "Raises a shield that absorbs %d damage for %d seconds."),
    "Bash": ("Bash", "Strikes the target for %d damage and stuns it for %d seconds."),
    "HammerClap": ("Hammer Clap",
                   "Slams the ground for %d damage, stunning and knocking up nearby enemies for %d seconds (up to %d enemies)."),
    "Arrows": ("Arrow Rain", "Rains arrows dealing %d damage on the %d weakest enemies."),
    "ArcLightning": ("Arc Lightning", "A bolt deals %d damage and bounces %d times."),
    "ThunderClap": ("Thunder Clap",
                    "Calls thunder on the weakest enemies: %d damage and a stun of %d seconds (up to %d enemies)."),
    "Taunt": ("Taunt", "Gains a %d point shield and forces up to %d enemies to attack it for %d seconds."),
    "DivineBlessing": ("Divine Blessing", "Heals every ally by %d each second for %d seconds."),
    "FocusFire": ("Focus Fire", "Attack speed +%d%% and attack +%d for %d seconds."),
    "Immolation": ("Immolation", "Burns nearby enemies for %d damage each second (up to %d enemies)."),
    "FrostNova": ("Frost Nova", "Hits deal %d frost damage around the target and slow for %d seconds (up to %d enemies)."),
    "Birstleback": ("Bristleback", "Strikes back for %d damage whenever it is hit."),
    "Healing": ("Healing", "Heals the most wounded ally by %d."),
    "PoisonSting": ("Poison Sting", "Hits poison the target for %d damage each second for %d seconds."),
    "LiquidFire": ("Liquid Fire", "Hits set enemies on fire, up to %d damage each second, spreading to %d enemies for %d seconds."),
    "Bomb": ("Bomb", "Hits explode for %d damage around the target (up to %d enemies)."),
    "ArcticBurn": ("Arctic Burn", "Hits deal %d frost damage and slow for %d seconds (up to %d enemies)."),
    "Rabid": ("Rabid", "Attack and move speed +%d%%, attack +%d for %d seconds."),
    "RabidVampire": ("Blood Frenzy", "Attack speed +%d%%, attack +%d for %d seconds, stealing %d%% of damage as life."),
    "HealingWave": ("Healing Wave", "Heals %d on each of the %d most wounded allies."),
    "Vampire": ("Vampiric Aura", "Attack +%d for %d seconds, stealing %d%% of damage as life."),
    "GreatFortitute": ("Great Fortitude", "Permanently adds %d hit points."),
    "InnerVitality": ("Inner Vitality", "Regenerates %d hit points each second."),
    "ForkedLightning": ("Forked Lightning", "Lightning strikes %d damage on up to %d nearby enemies."),
    "SwingingAxe": ("Swinging Axe", "Hits cleave for %d damage around the target (up to %d enemies)."),
    "Roar": ("Roar", "A mighty roar hardens the hero's armour for a while."),
}

ITEM_TEXTS = {
    1: ("Gold", "Gold for upgrades and shop items."),
    2: ("Diamonds", "Diamonds to speed things up and buy chests."),
    3: ("Gift Chest", "A chest that opens at once."),
    11: ("Keys", "Keys open chests."),
    21: ("Replay Slots", "Keep two more battle replays."),
    22: ("Chest Slot", "One more slot to keep chests in."),
}
BATTLE_ITEM_TEXTS = {
    "EnergyGenSpeedup": ("Energy Potion", "Energy production +%d%% for %d seconds."),
    "AttackSpeedup": ("Haste Drum", "Attack speed of your heroes +%d%% for %d seconds."),
    "AttackUp": ("War Banner", "Attack of your heroes +%d%% for %d seconds."),
    "ArmorUp": ("Iron Skin", "Armour of your heroes +%d%% for %d seconds."),
    "HpRecovery": ("Healing Totem", "Your heroes heal %d%% of their hit points each second for %d seconds."),
}
STRONG_ITEM_PREFIX = "Greater "

ACHIEVEMENT_TEXTS = {
    "PlayerLevel": ("Rising Commander", "Reach player level %d."),
    "HeroCollector": ("Hero Collector", "Own %d different heroes."),
    "HeroMaster": ("Hero Master", "Raise a hero card to level %d."),
    "Campaign": ("Conqueror", "Complete %d campaign chapters."),
    "StarCollector": ("Star Collector", "Collect %d stars in the campaign."),
}

BUILDING_NAMES = {1: "Energy Generator", 2: "House", 3: "Tavern", 4: "Altar", 5: "Castle"}

CHEST_NAMES = {
    0: "Wooden Chest", 1: "Event Chest", 5: "Bronze Chest", 10: "Silver Chest", 15: "Golden Chest",
    20: "Champion Chest", 101: "Small Chest", 102: "Large Chest", 103: "Giant Chest",
    104: "Legendary Chest",
}

UI_TEXTS = {
    # buttons
    "btn_buy": "Buy", "btn_buy1": "Buy 1", "btn_buy5": "Buy 5", "btn_claim": "Claim",
    "btn_save": "Save", "btn_saved": "Saved", "btn_confirm": "Confirm", "btn_cancel": "Cancel",
    "btn_close": "Close", "btn_continue": "Continue", "btn_next": "Next", "btn_enter": "Enter",
    "btn_battle": "Battle", "btn_building": "Buildings", "btn_items": "Items",
    "btn_heroes": "Heroes", "btn_chests": "Chests", "btn_shop": "Shop", "btn_achieve": "Achievements",
    "btn_upgrade": "Upgrade", "btn_finish_now": "Finish now", "btn_max": "Max",
    "btn_max_level": "Max level", "btn_open": "Open", "btn_open_chest": "Open chests",
    "btn_detail": "Details", "btn_view": "Watch", "btn_delete": "Delete", "btn_share": "Share",
    "btn_play": "Play", "btn_pause": "Pause", "btn_speed": "Speed", "btn_attack": "Attack",
    "btn_withdraw": "Withdraw", "btn_on": "On", "btn_off": "Off", "btn_collect": "Collect",
    "btn_expand": "Expand", "btn_pre_tier": "Previous tier", "btn_next_tier": "Next tier",
    "btn_add_keys": "+", "btn_add_gold": "+", "btn_add_diamond": "+",
    "btn_add_replay_capacity": "+", "btn_replay": "Replays", "btn_victory": "Victories",
    "btn_treasue_chests": "Treasure chests", "btn_battle_items": "Battle items",
    "btn_training_count": "Trained", "btn_take_damage": "Damage taken",
    "btn_damage_output": "Damage dealt", "btn_skill": "Skills", "btn_others": "Others",
    "btn_left": "Cancel", "btn_right": "OK", "btn_leave": "Leave", "btn_goldmine": "Gold mine",
    "btn_email": "E-mail", "btn_1_hours": "1 hour", "btn_2_hours": "2 hours",
    "btn_4_hours": "4 hours", "btn_8_hours": "8 hours",
    # captions
    "label_level": "Level", "label_count": "Count", "label_title": "Title",
    "label_card_count": "Cards", "label_value": "Value", "label_tier": "Tier",
    "label_desc": "Description", "label_upgrade_left_time": "Time left",
    "label_energy_cost": "Energy cost", "label_chest_name": "Chest", "label_chest_name2": "Chest",
    "label_no_replay": "No replays kept yet.", "label_hero_name": "Hero", "label_gold": "Gold",
    "label_diamond": "Diamonds", "label_upgrading": "Upgrading", "label_rewards": "Rewards",
    "label_reward2": "Reward", "label_not_found": "Not found yet", "label_loading": "Loading...",
    "label_event": "Event", "label_double": "Lucky! x2", "label_cost": "Cost",
    "label_you": "You", "label_video_reward": "Free reward!",
    "label_value_added": "", "label_upgrade_time": "Upgrade time",
    "label_upgrade_need_time": "Upgrade time", "label_training_cd": "Training time",
    "label_time": "Time", "label_time_left": "Ends in", "label_time_left_value": "",
    "label_tax_points_reduce_in": "Tax drops in", "label_skill_name": "Skill",
    "label_skill_desc": "", "label_requires_at_level": "", "label_requires": "Unlocks at",
    "label_require_desc": "", "label_reached_chest_capacity": "Your chest slots are full: no chest this time.",
    "label_progress": "Progress", "label_price": "Price", "label_price2": "Price per key",
    "label_next_reset_left_time": "Next event in", "label_max": "MAX", "label_locked": "Locked",
    "label_left_sort_count": "", "label_key_count": "Keys",
    "label_next_recovery_left_timer": "", "label_full": "full", "label_free_chest_next_in": "",
    "label_extra_desc": "", "label_crusade_event_desc":
        "Twenty battles against rising armies. Win chests along the way; the ladder restarts every cycle.",
    "label_count_extra": "", "label_count_base": "", "label_content": "Contents",
    "label_chapter_num": "Chapter", "label_cd": "Cool-down", "label_atk_range": "Range",
    "label_alert_lack_key": "Not enough keys. Buy more?",
    "label_alert_lack_gold": "Not enough gold. Buy more?",
    "label_alert_lack_diamond": "Not enough diamonds. Buy more?",
    "label_your_keys": "Your keys", "label_your_keys_value": "", "label_your_gold": "Your gold",
    "label_you_have_used": "You used", "label_enemy_has_used": "The enemy used",
    "label_you_have_cliamed_rewards": "Rewards claimed!", "label_using_cd": "Cool-down",
    "label_unlockes_at": "Unlocks at", "label_troop_name": "Troops",
    "label_training_count_desc": "Heroes trained per kind",
    "label_take_damage_desc": "Damage taken per kind",
    "label_damage_output_desc": "Damage dealt per kind",
    "label_statistics_desc": "", "label_training_cd_value": "", "label_total_time": "",
    "label_tax_points_reduce_in_value": "", "label_storage_capacity": "Storage",
    "label_storage_capacity_value": "", "label_select_email_app_title": "Send feedback with",
    "label_resource_count": "", "label_resource_card": "Gold for your treasury",
    "label_replay_capacity_warinig": "Your replay slots are full. Get more slots?",
    "label_red_dot_count": "", "label_population": "Population", "label_passed_time": "",
    "label_melee": "Melee", "label_left_time": "Time left", "label_items_name": "",
    "label_items_desc": "", "label_item_puchased": "Item purchased!", "label_hp": "HP",
    "label_goldmine": "Gold mine", "label_gold_reward": "Gold", "label_gold_per_hour": "Gold per hour",
    "label_gold_per_hour_value": "", "label_gold_count": "", "label_feedback": "Feedback",
    "label_exp": "Experience", "label_energy_cost_value": "", "label_energy": "Energy",
    "label_enemy_troops": "Enemy troops", "label_dps_value": "", "label_dps": "Damage/s",
    "label_current_tax_points": "Tax points", "label_current_tax_points_value": "",
    "label_current_gold": "Gold waiting", "label_current_gold_value": "",
    "label_chest_capacity_warning": "Your chest slots are full. Fight without a chest reward?",
    "label_chest_capacity_warning2": "Your chest slots are full. Open a chest first.",
    "label_card_name": "", "label_card_desc": "", "label_buy1": "Buy 1 key", "label_buy5": "Buy 5 keys",
    "label_battle_name": "", "label_atk_range_value": "", "label_atk_interval_value": "",
    "label_atk_interval": "Attack interval", "label_atk": "Attack", "label_armor": "Armour",
    "label_are_you_sure_delete_replay": "Delete this replay?", "label_achievement_name": "",
    "label_achievement_desc": "", "label_price_value": "", "label_1": "", "label_2": "",
    # alerts and tips
    "alert_energy_not_enough": "Not enough energy!",
    "alert_cannot_train_more_this_hero": "No room for more of this hero.",
    "alert_item_using_in_cooling": "This item is still cooling down.",
    "alert_item_used_up": "This item is used up.",
    "alert_exit_game": "Leave the game?",
    "alert_building_busy_now": "This building is being upgraded.",
    "requires_building": "Requires",
    # formats
    "format_level": "Lv.%d", "format_level2": "Level %d", "format_tier": "Tier %d",
    "format_chapter_chest": "Chapter %d Chest", "format_free_chest_next_in": "Free chest in %s",
    "format_next_key_in": "Next key in %s", "format_extra_percent": "+%d%% bonus",
    "format_finish_battle_in": "Win within %d min",
    "format_requires_player_level": "Requires player level %d",
    "format_requires_hero_level": "Requires hero level %d",
    "format_second": "%d s", "format_second_f": "%.1f s",
    "format_tax_band": "Tax %d-%d",
    # speed
    "speed_str_1": "Slow", "speed_str_2": "Medium", "speed_str_3": "Fast",
    # push notifications
    "push_notification_hero_upgrade_complete_title": "Upgrade complete",
    "push_notification_hero_upgrade_complete_desc": "%s has reached level %d!",
    "push_notification_skill_upgrade_complete_title": "Skill upgrade complete",
    "push_notification_skill_upgrade_complete_desc": "%s's %s has reached level %d!",
    "push_notification_keys_full_title": "Keys recovered",
    "push_notification_keys_full_desc": "Your keys are full. Open some chests!",
    "push_notification_free_chest_title": "Free chest",
    "push_notification_free_chest_desc": "A free chest is waiting in the shop.",
    "push_notification_crusade_event_title": "New crusade",
    "push_notification_crusade_event_desc": "A new crusade has begun. March!",
    "push_notification_goldmine_full_title": "Gold mine full",
    "push_notification_goldmine_full_desc": "Your gold mine is full. Collect your gold!",
    # campaign, crusade and achievement dialogs
    "label_achievement_title": "Achievements", "label_crusade_event_title": "Crusade",
}


# The main menu shell: page titles and the settings page.
MENU_TEXTS = {
    "page_title_campaign": "Campaign", "page_title_heroes": "Heroes", "page_title_chests": "Chests",
    "page_title_shop": "Shop", "page_title_replays": "Replays",
    "panel_music_title": "Music", "panel_sound_effects_title": "Sound effects",
    "panel_notification_title": "Notifications",
}


def language_table():
    texts = dict(UI_TEXTS)
    texts.update(MENU_TEXTS)
    texts.update(GUIDE_TEXTS)
    for (pid, *_rest) in HEROES:
        texts["hero_name%d" % pid] = HERO_NAMES[pid]
    for kind, number in SKILL_KINDS.items():
        name, desc = SKILL_TEXTS[kind]
        texts["skill_name%d" % number] = name
        texts["skill_desc%d" % number] = desc
    for pid, (name, desc) in ITEM_TEXTS.items():
        texts["item_name%d" % pid] = name
        texts["item_desc%d" % pid] = desc
    seen = set()
    for (pid, sub, *_rest) in BATTLE_ITEMS:
        name, desc = BATTLE_ITEM_TEXTS[sub]
        texts["item_name%d" % pid] = (STRONG_ITEM_PREFIX + name) if sub in seen else name
        texts["item_desc%d" % pid] = desc
        seen.add(sub)
    for (line, _ctype, _steps) in ACHIEVEMENTS:
        name, desc = ACHIEVEMENT_TEXTS[line]
        texts["achievement_name_%s" % line] = name
        texts["achievement_desc_%s" % line] = desc
    for number, name in BUILDING_NAMES.items():
        texts["building_name%d" % number] = name
    for quality, name in CHEST_NAMES.items():
        texts["chest_%d" % quality] = name
    texts["chest_gold1"] = "Gold Chest"
    texts["chest_gold2"] = "Great Gold Chest"
    return texts
