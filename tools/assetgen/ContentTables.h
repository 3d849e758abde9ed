#pragma once
#include <set>
#include <string>
#include <vector>

namespace assetgen {

struct HeroArt {
    int id = 0;
    std::string flag;
    int title = 1;
    bool melee = true;
    int height = 80;
    std::string projectile;  // projectile record name, empty for direct strikes
};

struct SkillArt {
    std::string kind;
    int number = 0;
    std::string armature;
};

struct AnimationArt {
    std::string name;
    int count = 1;
};

struct PackageArt {
    int id = 0;
    bool gold = false;
};

// What the pictures are drawn for, read from the table sources (assets/tables/*.json).
struct ContentTables {
    std::vector<HeroArt> heroes;
    std::vector<SkillArt> skills;
    std::vector<AnimationArt> animations;
    std::vector<int> items;
    std::vector<PackageArt> packages;
    std::set<std::string> sounds;  // effect files named by hero and skill records

    bool load(const std::string& tablesDir, std::string& error);
};

int skillKindNumber(const std::string& kind);

}  // namespace assetgen
