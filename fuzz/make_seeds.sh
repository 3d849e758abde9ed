#!/usr/bin/env bash
# Makes the seed corpora of fuzz/corpus/ from the game's own files: the package of a build tree and
# the data directory of a short battlesim run. fuzz/make_seeds.sh [BUILD_DIR] (default build/asan).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/asan}/bin
package=$bin/package
out=fuzz/corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Mended findings ("finding-*") stay; everything else is made anew.
[ -d "$out" ] && find "$out" -type f ! -name 'finding-*' -delete
mkdir -p "$out"/{registry,table_record,language,settings,save,ad_counters,battle_record,command,layout,sprite_sheet,armature,bitmap_font}

# Tables, in the order of fuzz::kTables and of the table_record target's readers.
tables=(hero_prototype building projectile player_level player_level_unlock skill_prototype skill_level
        campaign_chapter item_prototype pay_package achievement crusade_event hero_card_level chest
        key_value_int key_value_string animation)
records=(hero_prototype building projectile player_level player_level_unlock skill_prototype skill_level
         campaign_chapter item_prototype pay_package achievement crusade_event hero_card_level chest animation)
byte() { printf "\\$(printf '%03o' "$1")"; }
for i in "${!tables[@]}"; do
  "$bin/datafile" decipher "$package/config/${tables[$i]}.cfg" "$work/plain"
  { byte "$i"; cat "$work/plain"; } > "$out/registry/${tables[$i]}.cfg"
done
for i in "${!records[@]}"; do
  "$bin/datafile" decipher "$package/config/${records[$i]}.cfg" "$work/plain"
  { byte "$i"; tail -c +5 "$work/plain"; } > "$out/table_record/${records[$i]}"
done
cp "$package/config/language_1.cfg" "$out/language/language_1.cfg"

# The data directory of a battle: settings, save, ad counters; the kept record of it.
"$bin/battlesim" --chapter 1 --max-time 20000 --seed 1 --data-dir "$work/data" --record "$work/record.json" >/dev/null
"$bin/datafile" decipher "$work/data/game_config" "$out/settings/game_config"
"$bin/datafile" decipher "$work/data/player/player_info.db" "$out/save/player_info.db"
# Two videos watched this round: the masked word of 2.
mask=$(sed -n 's/^PEBBLEMARCH_INT_MASK:[A-Z]*=//p' "${1:-build/asan}/CMakeCache.txt")
printf '{\n   "cur_round_play_times" : %d,\n   "cur_round_start_time" : 86400000.0\n}\n' \
  "$(( (mask ^ 2) > 0x7fffffff ? (mask ^ 2) - 0x100000000 : (mask ^ 2) ))" > "$out/ad_counters/ad_manager.db"
cp "$work/record.json" "$out/battle_record/battle_record.db"

{ byte 0; } > "$out/command/reward_video"
{ byte 1; printf '{"sku_detail_array": [{"product_id": "diamond_1", "price": "$0.99"}], "purchase_array": []}'; } > "$out/command/inventory"
{ byte 2; printf 'failed'; } > "$out/command/purchase_failed"
{ byte 2; printf '{"order_id": "o1", "product_id": "diamond_1", "purchase_token": "t"}'; } > "$out/command/purchase"
{ byte 3; printf 'succeed'; } > "$out/command/share"

for csb in "$package"/studio/*.csb; do { byte 0; cat "$csb"; } > "$out/layout/$(basename "$csb")"; done
for json in assets/layouts/*.json; do { byte 1; cat "$json"; } > "$out/layout/$(basename "$json")"; done
for plist in "$package"/animation/projectile1.plist "$package"/armature/hero_berserker_output/hero_berserker.plist; do
  sed 's|<key>textureFileName</key>\(\s*\)<string>[^<]*</string>|<key>textureFileName</key>\1<string>page.png</string>|' \
    "$plist" > "$out/sprite_sheet/$(basename "$plist")"
done
cp "$package"/armature/hero_berserker_output/hero_berserker.xml "$package"/armature/battle_defeat_output/battle_defeat.xml \
  "$out/armature/"
# The picture those sheets and fonts name: a 256 x 256 sheet that holds every seed frame.
cp "$package"/animation/projectile1.png fuzz/page.png
for fnt in "$package"/studio/fonts/*.fnt; do sed 's|file="[^"]*"|file="page.png"|' "$fnt" > "$out/bitmap_font/$(basename "$fnt")"; done
echo "seeds in $out: $(find "$out" -type f | wc -l) files"
