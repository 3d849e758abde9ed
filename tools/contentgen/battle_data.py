"""Heroes, skills, projectiles and frame animations of the battle.

Stats are level-1 values; the game multiplies hit points, attack and armour by 1.15 per level.
Melee heroes have an attack range below 101.
"""

# Skill kinds in the game's numbering.
SKILL_KINDS = {
    "Shield": 1, "Bash": 2, "HammerClap": 3, "Arrows": 4, "ArcLightning": 5, "ThunderClap": 6,
    "Taunt": 7, "DivineBlessing": 8, "FocusFire": 9, "Immolation": 10, "FrostNova": 11,
    "Birstleback": 12, "Healing": 13, "PoisonSting": 14, "LiquidFire": 15, "Bomb": 16,
    "ArcticBurn": 17, "Rabid": 18, "RabidVampire": 19, "HealingWave": 20, "Vampire": 21,
    "GreatFortitute": 22, "InnerVitality": 23, "ForkedLightning": 24, "SwingingAxe": 25,
    "Roar": 100,
}

# Per title: energy cost, training cool-down (s), population, stat multiplier.
TITLE_ECONOMY = {
    1: (50, 5, 1, 1.0),
    2: (110, 8, 2, 1.9),
    3: (180, 12, 3, 2.9),
    4: (300, 20, 4, 4.6),
}

# Role templates: hp, attack, armour, range, body, height, pre, after, speed.
ROLES = {
    "infantry": (420, 32, 6, 60, 20, 80, 40, 60, 72),
    "brute":    (560, 36, 9, 70, 28, 100, 55, 75, 60),
    "runner":   (340, 30, 3, 55, 18, 72, 30, 45, 95),
    "archer":   (250, 30, 2, 260, 16, 76, 45, 70, 70),
    "thrower":  (280, 40, 3, 200, 18, 78, 60, 80, 66),
    "caster":   (230, 38, 1, 300, 16, 84, 60, 90, 64),
    "healer":   (260, 22, 2, 240, 16, 80, 50, 80, 66),
    "giant":    (700, 44, 12, 80, 34, 120, 70, 90, 55),
}

ROLE_SOUND = {
    "infantry": "attack_sword.wav:35", "brute": "attack_blunt.wav:45",
    "runner": "attack_sword.wav:25", "archer": "attack_bow.wav:40",
    "thrower": "attack_throw.wav:50", "caster": "attack_magic.wav:50",
    "healer": "attack_heal.wav:40", "giant": "attack_blunt.wav:60",
}

# id, flag, title, tier, role, projectile, skill1, skill2, stat tweak (hp, attack, armour factors)
HEROES = [
    (101, "archer", 1, 1, "archer", "Arrow", "PoisonSting", "", (1.0, 0.95, 1.0)),
    (102, "ranger", 1, 1, "archer", "ElvesArrow", "FocusFire", "", (1.05, 1.0, 1.0)),
    (103, "footman", 1, 1, "infantry", "", "Bash", "", (1.0, 1.0, 1.0)),
    (104, "militia", 1, 1, "brute", "", "GreatFortitute", "", (1.0, 0.9, 1.0)),
    (105, "grenadier", 1, 2, "thrower", "Bomb", "Bomb", "", (0.95, 0.9, 1.0)),
    (106, "wolfrider", 1, 2, "runner", "", "Rabid", "", (1.1, 1.05, 1.0)),
    (107, "acolyte", 1, 3, "healer", "", "Healing", "", (1.0, 1.0, 1.0)),
    (108, "thornguard", 1, 3, "brute", "", "Birstleback", "", (1.1, 0.9, 1.3)),
    (201, "knight", 2, 1, "infantry", "", "Shield", "", (1.1, 1.0, 1.3)),
    (202, "frostarcher", 2, 2, "archer", "FrostArrow", "FrostNova", "", (1.0, 1.0, 1.0)),
    (203, "berserker", 2, 3, "runner", "", "SwingingAxe", "", (1.15, 1.1, 0.9)),
    (204, "alchemist", 2, 3, "thrower", "FireFlask", "LiquidFire", "", (1.0, 0.95, 1.0)),
    (205, "priest", 2, 4, "healer", "HolyBolt", "HealingWave", "", (1.0, 1.2, 1.0)),
    (206, "guardian", 2, 4, "giant", "", "Taunt", "", (0.95, 0.8, 1.1)),
    (207, "troll", 2, 5, "thrower", "Axe", "InnerVitality", "", (1.25, 1.0, 1.0)),
    (301, "paladin", 3, 2, "infantry", "", "DivineBlessing", "", (1.15, 1.0, 1.3)),
    (302, "frostmage", 3, 4, "caster", "IceBolt", "ArcticBurn", "", (1.0, 1.0, 1.0)),
    (303, "firelord", 3, 5, "brute", "", "Immolation", "", (1.0, 1.0, 1.0)),
    (304, "stormcaller", 3, 5, "caster", "Spark", "ForkedLightning", "", (1.0, 1.0, 1.0)),
    (305, "ogre", 3, 6, "giant", "", "HammerClap", "", (1.0, 1.0, 1.0)),
    (306, "nightstalker", 3, 6, "runner", "", "Vampire", "", (1.45, 1.3, 1.6)),
    (307, "thunderer", 3, 7, "thrower", "Spear", "ThunderClap", "", (1.0, 1.05, 1.0)),
    (308, "warlord", 3, 8, "giant", "", "Roar", "", (1.05, 1.1, 1.1)),
    (401, "archmage", 4, 2, "caster", "MagicBall", "ArcLightning", "Shield", (1.0, 1.0, 1.0)),
    (402, "blademaster", 4, 3, "runner", "", "RabidVampire", "Bash", (1.0, 1.0, 1.0)),
    (403, "windrunner", 4, 4, "archer", "ElvesArrow", "Arrows", "FocusFire", (1.0, 1.0, 1.0)),
    (404, "mountainking", 4, 5, "giant", "", "HammerClap", "Roar", (1.0, 1.0, 1.0)),
    (405, "oracle", 4, 6, "healer", "HolyBolt", "HealingWave", "Healing", (1.0, 1.2, 1.0)),
    (406, "deathknight", 4, 7, "brute", "", "Vampire", "Taunt", (1.05, 1.0, 1.0)),
    (407, "stormlord", 4, 8, "caster", "Spark", "ForkedLightning", "ThunderClap", (1.0, 1.0, 1.0)),
    (408, "dragonlord", 4, 9, "giant", "", "Rabid", "DivineBlessing", (1.1, 1.1, 1.1)),
]

# AI weight of a tavern hero's share of the army, by role.
ROLE_POWER_RATIO = {
    "infantry": 100, "brute": 110, "runner": 90, "archer": 100, "thrower": 90,
    "caster": 80, "healer": 50, "giant": 120,
}


def hero_records():
    rows = []
    for (pid, flag, title, tier, role, proj, s1, s2, tweak) in HEROES:
        hp, atk, arm, rng, body, height, pre, after, speed = ROLES[role]
        energy, cd, pop, mult = TITLE_ECONOMY[title]
        # Heroes found in later tiers are a little stronger than their quality's first ones.
        mult *= 1 + 0.04 * (tier - 1)
        ranged = rng >= 101
        rows.append({
            "prototype_id": pid,
            "title": title,
            "attack_range": rng,
            "body_range": body + (title - 1) * 2,
            "height": height + (title - 1) * 6,
            "attack_pre_time": pre,
            "attack_after_time": after,
            "move_speed": speed,
            "training_cd": cd + (tier - 1) // 3,
            "train_energy_cost": energy + (tier - 1) * 5,
            "flag": flag,
            "population": pop,
            "recommend_population": "AltarHero" if title == 4 else "PowerRatio:%d" % ROLE_POWER_RATIO[role],
            "hp_base": int(hp * mult * tweak[0]),
            "attack_base": int(atk * mult * tweak[1]),
            "armor_base": int(arm * mult * tweak[2]),
            "projectile_cfg_name": proj,
            "projectile_pos": "%d,%d" % (body, height * 2 // 3) if ranged else "",
            "attack_sounds": ROLE_SOUND[role],
            "skill1_flag": s1,
            "skill2_flag": s2,
            "tier": tier,
        })
    return rows


# kind, value 1 and growth, value 2 and growth, value 3 and growth, duration (hundredths),
# skill range, power weight, fire requirement, initiative (fired with rage).
# "Percent" growth is x 1.15 per level; a number is added per level.
SKILLS = [
    ("Shield", 300, "Percent", 0, "0", 0, "0", 800, 0, 60, "ExceptDefenseState", True),
    ("Bash", 80, "Percent", 0, "0", 0, "0", 150, 0, 50, "PlayingAttackTargetHero", True),
    ("HammerClap", 120, "Percent", 4, "0", 0, "0", 200, 130, 90, "PlayingAttack", True),
    ("Arrows", 150, "Percent", 5, "0", 0, "0", 0, 0, 100, "ExceptDefenseState", True),
    ("ArcLightning", 180, "Percent", 4, "0", 0, "0", 0, 420, 100, "ExceptDefenseState", True),
    ("ThunderClap", 140, "Percent", 3, "0", 0, "0", 150, 0, 95, "ExceptDefenseState", True),
    ("Taunt", 250, "Percent", 5, "0", 0, "0", 500, 160, 70, "PlayingAttack", True),
    ("DivineBlessing", 25, "Percent", 0, "0", 0, "0", 600, 0, 80, "ExceptDefenseState", True),
    ("FocusFire", 60, "3", 20, "Percent", 0, "0", 600, 0, 60, "PlayingAttack", True),
    ("Immolation", 12, "Percent", 4, "0", 0, "0", 0, 90, 70, "", False),
    ("FrostNova", 20, "Percent", 30, "1", 3, "0", 200, 90, 60, "", False),
    ("Birstleback", 10, "Percent", 0, "0", 0, "0", 0, 0, 40, "", False),
    ("Healing", 60, "Percent", 0, "0", 0, "0", 0, 0, 60, "", False),
    ("PoisonSting", 8, "Percent", 24, "Percent", 0, "0", 400, 0, 40, "", False),
    ("LiquidFire", 10, "Percent", 30, "Percent", 3, "0", 400, 90, 60, "", False),
    ("Bomb", 40, "Percent", 4, "0", 0, "0", 0, 90, 50, "", False),
    ("ArcticBurn", 30, "Percent", 40, "1", 4, "0", 250, 100, 80, "", False),
    ("Rabid", 50, "2", 25, "Percent", 0, "0", 800, 0, 70, "PlayingAttack", True),
    ("RabidVampire", 35, "2", 30, "Percent", 30, "1", 800, 0, 90, "PlayingAttack", True),
    ("HealingWave", 120, "Percent", 3, "0", 0, "0", 0, 0, 80, "ExceptDefenseState", True),
    ("Vampire", 30, "Percent", 40, "1", 0, "0", 800, 0, 80, "PlayingAttack", True),
    ("GreatFortitute", 150, "Percent", 0, "0", 0, "0", 0, 0, 40, "", False),
    ("InnerVitality", 8, "Percent", 0, "0", 0, "0", 0, 0, 50, "", False),
    ("ForkedLightning", 160, "Percent", 3, "0", 0, "0", 0, 500, 95, "ExceptDefenseState", True),
    ("SwingingAxe", 30, "Percent", 3, "0", 0, "0", 0, 80, 50, "", False),
    ("Roar", 15, "Percent", 0, "0", 0, "0", 800, 0, 60, "ExceptDefenseState", True),
]


def skill_armature_name(kind):
    return "skill_" + kind.lower()


def skill_records():
    rows = []
    for (kind, v1, g1, v2, g2, v3, g3, duration, rng, power, req, initiative) in SKILLS:
        rows.append({
            "flag_type": kind,
            "effect_armature_name": skill_armature_name(kind),
            "pre_time": 40 if initiative else 20,
            "after_time": 40 if initiative else 20,
            "fire_time": 30,
            "dismiss_time": 120,
            "duration": duration,
            "black_effect_time": 60 if initiative else 0,
            "value1": v1, "value1_growth": g1,
            "value2": v2, "value2_growth": g2,
            "value3": v3, "value3_growth": g3,
            "fire_requirement_type": req,
            "initiative": initiative,
            "skill_power": power,
            "skill_range": rng,
            "sounds1_file_name": "skill_cast.wav" if initiative else "",
            "sounds2_file_name": "skill_hit.wav" if initiative else "",
        })
    return rows


# name, speed, type, waiting time, animation record, frame count
PROJECTILES = [
    ("Arrow", 650, "Parabola", 0, "projectile_arrow", 1),
    ("ElvesArrow", 800, "Normal", 0, "projectile_elvesarrow", 2),
    ("ElvesArrow2", 1000, "Normal", 0, "projectile_elvesarrow2", 2),
    ("Bomb", 450, "Parabola", 0, "projectile_bomb", 4),
    ("FrostArrow", 750, "Normal", 0, "projectile_frostarrow", 2),
    ("FireFlask", 450, "Parabola", 0, "projectile_fireflask", 4),
    ("HolyBolt", 600, "Normal", 0, "projectile_holybolt", 3),
    ("Axe", 500, "Parabola", 0, "projectile_axe", 4),
    ("IceBolt", 650, "Normal", 0, "projectile_icebolt", 3),
    ("Spark", 800, "Normal", 0, "projectile_spark", 3),
    ("MagicBall", 600, "Normal", 0, "projectile_magicball", 3),
    ("Spear", 700, "Parabola", 0, "projectile_spear", 1),
    ("ArcLighting", 1400, "ArcLighting", 0, "projectile_arclighting", 3),
    ("ForkedLighting", 1600, "ForkedLighting", 30, "projectile_forkedlighting", 3),
]


def projectile_records():
    return [{
        "projectile_name": name, "speed": speed, "acceleration": 0,
        "animation_config_name": anim, "projectile_type": ptype, "waiting_time": wait,
    } for (name, speed, ptype, wait, anim, _) in PROJECTILES]


# Overlays and effects: name, frames, frame time (1/24 s), pause between loops, loops.
EFFECT_ANIMATIONS = [
    ("battle_flag_a", 4, 4, 0, True),
    ("battle_flag_b", 4, 4, 0, True),
    ("battle_bomb", 6, 2, 0, False),
    ("battle_hero_shield", 4, 3, 0, True),
    ("battle_poison", 4, 3, 0, True),
    ("battle_fired", 4, 2, 0, True),
    ("battle_freeze", 3, 4, 12, True),
    ("battle_dizzy", 4, 3, 0, True),
]


def animation_records():
    rows = []
    entries = list(EFFECT_ANIMATIONS)
    entries += [(anim, frames, 2, 0, True) for (_, _, _, _, anim, frames) in PROJECTILES]
    for index, (name, count, per, loop_interval, loop) in enumerate(entries, start=1):
        rows.append({"index": index, "name": name, "count": count, "per_interval": per,
                     "loop_interval": loop_interval, "loop": loop})
    return rows
