"""Battle buildings, the campaign, crusade events and achievements."""

import json
import math
import os

from battle_data import HEROES

SECOND = 1000

# type: list of (level, upgrade time ms, energy cost, energy per second, population,
#                player level needed, conditions)
# The castle, the altar and the house's later levels cost and take little enough that a camp
# saving for one, or waiting with a full house, does not sit on a pile of energy: energy goes
# into heroes as it comes.
BUILDINGS = {
    "EnergyGenerator": [
        (1, 0, 0, 6, 0, 1, []),
        (2, 10 * SECOND, 150, 9, 0, 1, []),
        (3, 15 * SECOND, 300, 12, 0, 3, [("BuildingLevel", "Castle>=2")]),
        (4, 20 * SECOND, 500, 15, 0, 6, [("BuildingLevel", "Castle>=3")]),
        (5, 25 * SECOND, 750, 19, 0, 10, [("BuildingLevel", "Castle>=4")]),
        (6, 30 * SECOND, 1000, 24, 0, 15, [("BuildingLevel", "Castle>=5")]),
    ],
    "House": [
        (1, 0, 0, 0, 6, 1, []),
        (2, 10 * SECOND, 120, 0, 10, 1, []),
        (3, 10 * SECOND, 250, 0, 14, 3, [("BuildingLevel", "Castle>=2")]),
        (4, 12 * SECOND, 350, 0, 19, 6, [("BuildingLevel", "Castle>=3")]),
        (5, 14 * SECOND, 450, 0, 25, 10, [("BuildingLevel", "Castle>=4")]),
        (6, 16 * SECOND, 600, 0, 32, 15, [("BuildingLevel", "Castle>=5")]),
    ],
    "Tavern": [
        (1, 0, 0, 0, 0, 1, []),
        (2, 15 * SECOND, 250, 0, 0, 2, [("BuildingLevel", "Castle>=2")]),
        (3, 25 * SECOND, 500, 0, 0, 4, [("BuildingLevel", "Castle>=3;House>=3")]),
    ],
    "Altar": [
        (1, 20 * SECOND, 350, 0, 4, 3, [("BuildingLevel", "Castle>=2;Tavern>=2")]),
        (2, 30 * SECOND, 600, 0, 8, 8, [("BuildingLevel", "Castle>=4;Altar")]),
    ],
    "Castle": [
        (1, 0, 0, 2, 2, 1, []),
        (2, 20 * SECOND, 250, 3, 3, 2, []),
        (3, 30 * SECOND, 450, 4, 4, 4, [("BuildingLevel", "EnergyGenerator>=2;House>=2")]),
        (4, 40 * SECOND, 650, 5, 5, 8, [("BuildingLevel", "Tavern>=3")]),
        (5, 50 * SECOND, 900, 6, 6, 12, [("BuildingLevel", "EnergyGenerator>=4;House>=4")]),
    ],
}


def building_records():
    rows = []
    for btype, levels in BUILDINGS.items():
        for (level, time_need, cost, speed, pop, plevel, conds) in levels:
            rows.append({
                "building_type": btype, "level": level, "time_need": time_need,
                "energy_cost": cost, "energy_gen_speed": speed, "population_capacity": pop,
                "player_level_requirement": plevel,
                "upgrade_conditions": [{"type": t, "param": p} for (t, p) in conds],
            })
    return rows


# The first chapters teach the lanes with the starting footman.
OPENING_CHAPTERS = [
    [(103, 1)],
    [(103, 1), (101, 1)],
    [(103, 1), (104, 1)],
    [(103, 2), (101, 1), (102, 1)],
    [(104, 2), (103, 2), (101, 2)],
]


def reference_curve(chapter):
    """Where a player stands on reaching this chapter by playing it: the player's level and the
    mean of the heroes' level + title - 1, as `battlesim --report`'s reference players
    (tools/battlesim/REFERENCE_PLAYERS.md) come out of the economy of these tables. The enemies
    below are measured against it; re-fit it when the economy changes."""
    level = max(-30.9 + 18.2 * math.log(chapter), min(1 + 2.7 * (chapter - 1), 8 + 0.4 * (chapter - 4)))
    heroes = max(1.0, 2.15 * chapter ** 0.32)
    return level, heroes


# Enemy strength against the reference player, at the first and at the last chapter.
DIFFICULTY_FIRST = 0.75
DIFFICULTY_LAST = 1.2


def _difficulty(chapter):
    return DIFFICULTY_FIRST + (DIFFICULTY_LAST - DIFFICULTY_FIRST) * (chapter - 1) / 89.0


def _enemy_level(chapter, title):
    # Rarer heroes come a few levels lower; their skills start higher (level + title - 1).
    target = reference_curve(chapter)[1] * _difficulty(chapter)
    return max(1, min(int(target + 0.5) - (title - 1), 21 - title))


def _chapter_level(chapter):
    # The enemy player's level: its castle and the buildings it may upgrade.
    return max(1, int(reference_curve(chapter)[0] * _difficulty(chapter) + 0.5))


def _chapter_heroes(chapter, tier, step):
    if chapter <= len(OPENING_CHAPTERS):
        return [{"prototype_id": pid, "level": lv} for (pid, lv) in OPENING_CHAPTERS[chapter - 1]]
    pool = [h for h in HEROES if h[3] <= tier and (tier < 4 or h[2] > 1)]
    count = min(3 + tier // 2 + step // 3, 8)
    altar_max = 0 if tier < 2 else (1 if tier < 5 else 2)

    # Newer and rarer heroes lead, in the same order all through a tier, so that each chapter of a
    # tier brings the line-up of the one before and perhaps one hero more: no chapter is a cliff
    # beside its neighbours. A fixed jitter per tier varies the line-ups between tiers.
    def score(h):
        return h[3] * 2 + h[2] + ((tier * 31 + h[0] * 17) % 7) * 0.3

    picked = []
    altar = 0
    for hero in sorted(pool, key=score, reverse=True):
        if len(picked) >= count:
            break
        if hero[2] == 4:
            if altar >= altar_max:
                continue
            altar += 1
        picked.append(hero)
    picked.sort(key=lambda h: (h[2] != 4, h[0]))
    return [{"prototype_id": h[0], "level": _enemy_level(chapter, h[2])} for h in picked]


def _chapter_items(tier, step):
    items = []
    if tier >= 2:
        items.append({"prototype_id": 201, "count": 1 + tier // 3})
    if tier >= 4 and step >= 5:
        items.append({"prototype_id": 202, "count": 1 + tier // 4})
    if tier >= 6:
        items.append({"prototype_id": 204, "count": 1})
    return items


# Per chapter, a percentage on the enemy's energy and hit-point bonuses, and per tier, levels
# added to the lowest and the highest level of the crusade ladder: fitted with `battlesim --report`
# by fit_strength.py, which keeps them in strength_fit.json.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "strength_fit.json"), encoding="utf-8") as _f:
    _FIT = json.load(_f)
STRENGTH_TRIM = _FIT["chapter_trim"]
CRUSADE_SHIFT = {int(tier): tuple(shift) for tier, shift in _FIT["crusade_shift"].items()}


def chapter_aim(chapter):
    """The reference player's aimed win rate: 95 % at the first chapter, 55 % at the last."""
    return 0.95 - 0.40 * (chapter - 1) / 89.0


def chapter_records():
    rows = []
    for chapter in range(1, 91):
        tier = (chapter - 1) // 10 + 1
        step = (chapter - 1) % 10
        if tier == 1:
            energy = 60 + 4 * step
            hp = 60 + 4 * step
        else:
            energy = 80 + 3 * step + 2 * tier
            hp = 80 + 3 * step + 3 * tier
        energy = energy * STRENGTH_TRIM[chapter - 1] // 100
        hp = hp * STRENGTH_TRIM[chapter - 1] // 100
        rows.append({
            "chapter_id": chapter, "tier": tier, "energy_gen_buff": energy,
            "chapter_level": _chapter_level(chapter), "hp_buff": hp,
            "heroes": _chapter_heroes(chapter, tier, step),
            "items": _chapter_items(tier, step),
        })
    return rows


def crusade_records():
    rows = []
    for tier in range(1, 10):
        # The ladder climbs from a little below the player entering the tier to above the player
        # leaving it.
        # Late tiers start lower: their generated armies bring every slot and altar hero.
        lo = max(1, int(reference_curve(10 * tier - 9)[0] - 2 - 1.5 * max(0, tier - 4)) + CRUSADE_SHIFT[tier][0])
        hi = max(lo + 1, int(reference_curve(10 * tier)[0]) + 4 + CRUSADE_SHIFT[tier][1])
        rows.append({"tier": tier, "min_level": lo, "max_level": hi,
                     "event5_gold_reward": 200 * tier, "event10_gold_reward": 450 * tier,
                     "event15_gold_reward": 800 * tier, "event20_diamond_reward": 10 + 5 * tier})
    return rows


# line, condition type, goals and rewards
ACHIEVEMENTS = [
    ("PlayerLevel", "PlayerLevel", [
        (2, "1:200"), (5, "1:500;2:10"), (10, "1:1500;2:20"), (15, "2:30;11:5"),
        (20, "1:5000;2:40"), (30, "2:60;3_4:1"), (40, "2:80;3_5:1"), (50, "2:100;3_6:1"),
        (65, "2:150;3_7:1"), (80, "2:200;3_8:1"), (100, "2:300;3_9:1")]),
    ("HeroCollector", "HeroCardSortCount", [
        (2, "1:300"), (4, "11:3"), (6, "2:20"), (8, "3_2:1"), (10, "2:30;201:2"),
        (14, "3_3:1;11:5"), (18, "2:60"), (22, "3_5:1"), (26, "2:100;3_7:1"), (31, "2:200;3_9:1")]),
    ("HeroMaster", "HeroCardMaxLevel", [
        (2, "1:200"), (3, "1:500"), (5, "2:20;203:1"), (7, "1:3000;11:5"), (9, "2:40"),
        (11, "2:60;3_4:1"), (13, "2:80"), (15, "2:120;3_6:1"), (17, "2:160"), (20, "2:250;3_9:1")]),
    ("Campaign", "ChapterComplete", [
        (1, "1:100;11:2"), (5, "1:400;3_1:1"), (10, "2:20;3_1:1"), (20, "2:30;3_2:1"),
        (30, "2:40;3_3:1"), (40, "2:50;3_4:1"), (50, "2:60;3_5:1"), (60, "2:70;3_6:1"),
        (70, "2:80;3_7:1"), (80, "2:90;3_8:1"), (90, "2:150;3_9:1")]),
    ("StarCollector", "StarReward", [
        (3, "1:200"), (15, "11:5"), (30, "2:20;204:1"), (60, "2:40;3_3:1"), (90, "2:60"),
        (150, "2:80;3_5:1"), (210, "2:120;3_7:1"), (270, "2:200;3_9:1")]),
]


def achievement_records():
    rows = []
    for (line, ctype, steps) in ACHIEVEMENTS:
        for index, (goal, rewards) in enumerate(steps):
            rows.append({"type_str": line, "index": index,
                         "conditions": [{"type": ctype, "param": ">=%d" % goal}],
                         "rewards": rewards})
    return rows
