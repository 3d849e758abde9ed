"""Player levels, unlocks, card and skill levels, chests, items, settings and pay packages."""

import math

from battle_data import HEROES

MINUTE = 60 * 1000
HOUR = 60 * MINUTE

# Cards needed to leave each level, per quality; the last level of a quality is its maximum.
CARD_COUNTS = {
    "W": [2, 4, 8, 14, 24, 40, 60, 90, 130, 180, 240, 320, 420, 540, 680, 850, 1050, 1300, 1600],
    "G": [1, 2, 4, 6, 10, 16, 24, 36, 52, 72, 96, 128, 168, 216, 272, 340, 420, 520],
    "B": [1, 1, 2, 2, 3, 4, 5, 7, 10, 14, 19, 25, 33, 43, 54, 68, 84],
    "P": [1, 1, 1, 1, 2, 2, 3, 4, 5, 6, 8, 10, 13, 16, 20, 25],
}
CARD_GOLD = [5, 20, 50, 150, 400, 1000, 2000, 4000, 8000, 12000, 16000, 20000, 25000, 30000,
             40000, 50000, 60000, 80000, 100000]
CARD_TIME = [1 * MINUTE, 5 * MINUTE, 15 * MINUTE, 30 * MINUTE, 1 * HOUR, 2 * HOUR, 3 * HOUR,
             4 * HOUR, 6 * HOUR, 8 * HOUR, 10 * HOUR, 12 * HOUR, 16 * HOUR, 20 * HOUR, 24 * HOUR,
             30 * HOUR, 36 * HOUR, 42 * HOUR, 48 * HOUR]
# A rarer card starts its gold and time ladder this many steps further up.
QUALITY_OFFSET = {"W": 0, "G": 1, "B": 2, "P": 3}

SKILL_GOLD = [100, 200, 400, 700, 1100, 1600, 2400, 3500, 5000, 7000, 9500, 12500, 16000, 20000,
              25000, 31000, 38000, 46000, 55000]
SKILL_TIME = [2 * MINUTE, 10 * MINUTE, 30 * MINUTE, 1 * HOUR, 2 * HOUR, 3 * HOUR, 4 * HOUR,
              6 * HOUR, 8 * HOUR, 10 * HOUR, 12 * HOUR, 14 * HOUR, 16 * HOUR, 20 * HOUR, 24 * HOUR,
              28 * HOUR, 32 * HOUR, 40 * HOUR, 48 * HOUR]


def card_level_records():
    rows = []
    for sort, counts in CARD_COUNTS.items():
        off = QUALITY_OFFSET[sort]
        for i, count in enumerate(counts):
            step = min(i + off, len(CARD_GOLD) - 1)
            rows.append({"level": i + 1, "card_sort": sort, "upgrade_card_count_need": count,
                         "upgrade_gold_cost": CARD_GOLD[step], "upgrade_time_cost": CARD_TIME[step]})
        rows.append({"level": len(counts) + 1, "card_sort": sort, "upgrade_card_count_need": 0,
                     "upgrade_gold_cost": 0, "upgrade_time_cost": 0})
    return rows


def skill_level_records():
    rows = [{"level": i + 1, "upgrade_gold_cost": g, "upgrade_time_cost": t}
            for i, (g, t) in enumerate(zip(SKILL_GOLD, SKILL_TIME))]
    rows.append({"level": len(SKILL_GOLD) + 1, "upgrade_gold_cost": 0, "upgrade_time_cost": 0})
    return rows


def _heroes_and_skill_weight(tier):
    """Hero kinds a generated army of this tier draws from, and their skill weight."""
    h = s = 0
    for (_, _, title, htier, *_rest) in HEROES:
        if htier > tier or (tier == 3 and title == 3):
            continue
        h += 1
        s += 2 if title == 4 else (1 if title in (2, 3) else 0)
    return h, s


def _exp_for_avg_hero_level(avg, h, s):
    """Experience behind gold that raises h heroes and s skills to the level avg."""
    total = 0.0
    level = 1
    while level < 20:
        gold = int((h * CARD_GOLD[level - 1] + s * SKILL_GOLD[level - 1]) * 0.92)
        g = math.ceil(gold * 0.24)
        if avg < level + 1:
            return total + (avg - level) * g
        total += g
        level += 1
    return total


def player_level_records():
    # The level a player's heroes are expected at; generated enemies follow the same curve.
    starts = [0]
    for level in range(2, 102):
        tier = min((level - 1) // 10 + 1, 9)
        h0, s0 = _heroes_and_skill_weight(tier)
        h1, s1 = _heroes_and_skill_weight(min(tier + 1, 9))
        frac = ((level - 1) % 10) / 10.0
        h = h0 + (h1 - h0) * frac
        s = s0 + (s1 - s0) * frac
        avg = 1.0 + (level - 1) * 0.18
        exp = int(_exp_for_avg_hero_level(avg, h, s))
        starts.append(max(exp, starts[-1] + 3 + level))
    rows = []
    for level in range(1, 101):
        gen = 0 if level < 3 else 30 + 12 * (level - 3)
        rows.append({"level": level,
                     "exp_to_next_level": starts[level] - starts[level - 1],
                     "total_exp_to_next_level": starts[level],
                     "gold_gen_per_hour": gen,
                     "gold_storage_capacity": gen * 8})
    return rows


def level_unlock_records():
    table = [(1, 0, 2), (2, 0, 3), (3, 1, 3), (4, 1, 4), (6, 1, 5), (8, 2, 5), (10, 2, 6),
             (13, 2, 7), (16, 2, 8), (20, 2, 9)]
    return [{"level": l, "altar_hero_count": a, "tavern_hero_count": t} for (l, a, t) in table]


def chest_records():
    rows = []
    for tier in range(1, 10):
        white = 8 + 4 * tier
        green = 1 + tier
        blue = tier // 2
        purple = tier // 4
        rows.append({
            "tier": tier, "quality": 0,
            "white_card_count": white, "white_card_sort_count": min(2 + tier // 3, 4),
            "green_card_count": green, "green_card_sort_count": 1 + tier // 4,
            "blue_card_count": blue, "blue_card_sort_count": 1 if blue else 0,
            "purple_card_count": purple, "purple_card_sort_count": 1 if purple else 0,
        })
    return rows


# Reward codes have prototypes for their icons and names. 11 doubles as the key package: should a
# screen ever sell it, it sells 20 keys at a real price, never for nothing.
REWARD_ITEMS = [(1, "Chest", 0), (2, "Chest", 0), (3, "Chest", 0), (11, "KeyPackage", 100)]

# id, sub type, diamond price, gold price, energy cost, cool-down ms, value 1 (%), value 2 (s)
BATTLE_ITEMS = [
    (201, "EnergyGenSpeedup", 0, 300, 30, 40000, 50, 20),
    (202, "EnergyGenSpeedup", 15, 0, 60, 60000, 100, 15),
    (203, "AttackSpeedup", 0, 400, 80, 45000, 30, 15),
    (204, "AttackUp", 0, 500, 100, 45000, 25, 15),
    (205, "AttackUp", 20, 0, 150, 60000, 50, 10),
    (206, "ArmorUp", 0, 400, 80, 45000, 30, 15),
    (207, "HpRecovery", 0, 600, 120, 60000, 3, 10),
    (208, "HpRecovery", 25, 0, 180, 75000, 5, 10),
]


def item_records():
    rows = []
    for pid, typ, diamonds in REWARD_ITEMS:
        rows.append({"prototype_id": pid, "type": typ, "sub_type": "", "diamond_price": diamonds,
                     "gold_price": 0, "energy_cost": 0, "using_cd": 0, "value1": 0, "value2": 0})
    rows.append({"prototype_id": 21, "type": "ReplayCapacity", "sub_type": "", "diamond_price": 30,
                 "gold_price": 0, "energy_cost": 0, "using_cd": 0, "value1": 2, "value2": 0})
    rows.append({"prototype_id": 22, "type": "ChestSlotUnlock", "sub_type": "", "diamond_price": 50,
                 "gold_price": 0, "energy_cost": 0, "using_cd": 0, "value1": 1, "value2": 0})
    for (pid, sub, dia, gold, energy, cd, v1, v2) in BATTLE_ITEMS:
        rows.append({"prototype_id": pid, "type": "Battle", "sub_type": sub, "diamond_price": dia,
                     "gold_price": gold, "energy_cost": energy, "using_cd": cd, "value1": v1,
                     "value2": v2})
    return rows


def int_settings():
    kv = {
        "battle_items_max_count": 3,
        "chest_init_capacity": 4,
        "replay_init_capacity": 5,
        "chest_key_max_count": 10,
        "one_key_need_time_minutes": 30,
        "keys_tax_points_cycle_minutes": 60,
        "keys_tax_points_max": 20,
        "keys_tax_points_ratio5": 100,
        "keys_tax_points_ratio10": 150,
        "keys_tax_points_ratio15": 200,
        "keys_tax_points_ratio20": 300,
        "free_chest_timer_minutes": 240,
        "crusade_event_cycle_minutes": 3 * 24 * 60,
        "reward_ad_play_max_times": 5,
        "reward_ad_gold_perhour_ratio_percent": 50,
        "white_card_price": 20,
        "chest_w_ratio": 100,
        "chest_g_ratio": 20,
        "chest_b_ratio": 4,
        "chest_p_ratio": 1,
        "white_card_gold_ratio": 500,
    }
    for n in range(1, 13):
        kv["chest_expand_%d_diamond" % n] = 50 if n <= 5 else 50 + (n - 5) * 40
    ratios = {1: 1, 5: 2, 10: 3, 15: 4, 20: 6, 101: 1, 102: 3, 103: 6, 104: 12}
    for q, r in ratios.items():
        kv["chest_quality_%d_count_ratio" % q] = r
    return kv


def string_settings():
    return {"store_name": "Pebblemarch", "support_site": "pebblemarch.example"}


def pay_package_records():
    gold = [(1, 10, 10, "$0.99"), (2, 55, 50, "$4.99"), (3, 120, 100, "$9.99"),
            (4, 260, 200, "$19.99"), (5, 700, 500, "$49.99"), (6, 1500, 1000, "$99.99")]
    diamond = [(11, 60, 60, "$0.99"), (12, 330, 300, "$4.99"), (13, 700, 600, "$9.99"),
               (14, 1500, 1200, "$19.99"), (15, 4000, 3000, "$49.99"), (16, 8500, 6000, "$99.99")]
    rows = []
    for kind, table in (("Gold", gold), ("Diamond", diamond)):
        for (pid, count, base, price) in table:
            code = "pebblemarch.%s_%d" % (kind.lower(), pid % 10)
            rows.append({"id": pid, "package_type": kind, "count": count, "price_in_usd": price,
                         "base_count": base, "google_play_code": code, "app_store_code": code})
    return rows
