#!/usr/bin/env python3
"""Writes the game's data sources: assets/tables/*.json and assets/lang/language_1.json.

Run by hand after changing the data modules next to this script; its output is committed and
is what the build compiles with tablec. Small changes (one hero's attack, a chapter's line-up) can
equally be made in the JSON files themselves, but the next run of this script overwrites the
tables; texts added by hand to the language file are kept (and listed, to be moved into
texts_data.py).

    python3 tools/contentgen/contentgen.py            # writes into the source tree
    python3 tools/contentgen/contentgen.py --out DIR  # writes DIR/tables and DIR/lang instead
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import battle_data  # noqa: E402
import campaign_data  # noqa: E402
import guide_data  # noqa: E402
import progression_data  # noqa: E402
import texts_data  # noqa: E402

TABLES = {
    "key_value_int": progression_data.int_settings,
    "key_value_string": progression_data.string_settings,
    "hero_prototype": battle_data.hero_records,
    "skill_prototype": battle_data.skill_records,
    "skill_level": progression_data.skill_level_records,
    "projectile": battle_data.projectile_records,
    "animation": battle_data.animation_records,
    "building": campaign_data.building_records,
    "player_level": progression_data.player_level_records,
    "player_level_unlock": progression_data.level_unlock_records,
    "hero_card_level": progression_data.card_level_records,
    "chest": progression_data.chest_records,
    "item_prototype": progression_data.item_records,
    "campaign_chapter": campaign_data.chapter_records,
    "crusade_event": campaign_data.crusade_records,
    "pay_package": progression_data.pay_package_records,
    "achievement": campaign_data.achievement_records,
    "guide_command": guide_data.guide_records,
}


def write_json(path, value):
    """One record per line keeps diffs of the committed sources readable."""
    if isinstance(value, list):
        body = "[\n" + ",\n".join(json.dumps(r, ensure_ascii=False) for r in value) + "\n]\n"
    else:
        body = json.dumps(value, ensure_ascii=False, indent=1, sort_keys=True) + "\n"
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(body)
    os.replace(tmp, path)


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets"),
                        help="folder that receives tables/ and lang/ (default: assets/)")
    args = parser.parse_args()
    tables_dir = os.path.join(args.out, "tables")
    lang_dir = os.path.join(args.out, "lang")
    os.makedirs(tables_dir, exist_ok=True)
    os.makedirs(lang_dir, exist_ok=True)
    for name, build in TABLES.items():
        write_json(os.path.join(tables_dir, name + ".json"), build())
    lang_path = os.path.join(lang_dir, "language_1.json")
    write_json(lang_path, merged_texts(lang_path, texts_data.language_table()))
    return 0


def merged_texts(path, generated):
    """Texts added to the JSON by hand survive a run; they are listed so they can move here."""
    if not os.path.exists(path):
        return generated
    with open(path, encoding="utf-8") as f:
        existing = json.load(f)
    kept = {k: v for k, v in existing.items() if k not in generated}
    for key in sorted(kept):
        print("contentgen: kept hand-added text %s" % key, file=sys.stderr)
    merged = dict(generated)
    merged.update(kept)
    return merged


if __name__ == "__main__":
    sys.exit(main())
