#pragma once
#include <string>

#include "Data/TableRead.h"
#include "engine/base/Ref.h"

class ByteStream;

// One projectile kind of "config/projectile.cfg".
class ProjectileConfig : public eng::Ref {
public:
    enum ProjectileType { kNormal = 0, kParabola = 1, kArcLighting = 2, kForkedLighting = 3 };

    static ProjectileConfig* createWithByteStream(ByteStream* stream);
    bool initWithByteStream(ByteStream* stream);
    // The fields of one record, in the order the table file holds them.
    static const TableLayout& layout();

    // -1 for a text that is none of the four names (exact, case-sensitive).
    static int getProjectileTypeWithStr(const std::string& text);

    const std::string& getProjectileName() const { return _projectileName; }
    void setProjectileName(const std::string& name) { _projectileName = name; }
    // World units per second.
    int getSpeed() const;
    int getAccleration() const;
    const std::string& getAnimationConfigName() const { return _animationConfigName; }
    void setAnimationConfigName(const std::string& name) { _animationConfigName = name; }
    int getProjectileType() const { return _projectileType; }
    void setProjectileType(int type) { _projectileType = type; }
    // Hundredths of a second a forked lightning holds on its target.
    int getWaitingTime() const;

private:
    std::string _projectileName;
    int _speed = 0;
    int _accleration = 0;
    std::string _animationConfigName;
    int _projectileType = kNormal;
    int _waitingTime = 0;
};
