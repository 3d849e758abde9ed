/*
 * Turns one table record into a projectile kind. The static layout names the fields, the reader
 * fetches each by that name, and the numeric words stay masked until a getter unmasks them. The
 * projectile type arrives as text and is matched against a name list whose order mirrors the enum.
 */
#include "Data/ProjectileConfig.h"

#include <iterator>

#include "Data/TableRead.h"
#include "Utils/Utils.h"

namespace {
// Position is the enum value, so "ArcLighting" at index 2 means kArcLighting; reordering either
// side alone would change the types.
const char* const kTypeNames[] = {"Normal", "Parabola", "ArcLighting", "ForkedLighting"};
}

ProjectileConfig* ProjectileConfig::createWithByteStream(ByteStream* stream) {
    return TableRead::create<ProjectileConfig>(stream);
}

const TableLayout& ProjectileConfig::layout() {
    static const TableLayout fields = {
        {"projectile_name", TableFieldKind::Text1},
        {"speed", TableFieldKind::MaskedInt},
        {"acceleration", TableFieldKind::MaskedInt},
        {"animation_config_name", TableFieldKind::Text1},
        {"projectile_type", TableFieldKind::Enum, {std::begin(kTypeNames), std::end(kTypeNames)}},
        {"waiting_time", TableFieldKind::MaskedInt},
    };
    return fields;
}

bool ProjectileConfig::initWithByteStream(ByteStream* stream) {
    TableRead in(stream, layout());
    setProjectileName(in.text("projectile_name"));
    _speed = in.word("speed");
    _accleration = in.word("acceleration");
    setAnimationConfigName(in.text("animation_config_name"));
    const int type = getProjectileTypeWithStr(in.text("projectile_type"));
    // An unknown type text gives -1, which is replaced here so the record still loads as a normal
    // projectile.
    setProjectileType(type < 0 ? kNormal : type);
    _waitingTime = in.word("waiting_time");
    return in.done();
}

int ProjectileConfig::getProjectileTypeWithStr(const std::string& text) {
    for (int i = 0; i < 4; ++i)
        if (text == kTypeNames[i]) return i;
    return -1;
}

int ProjectileConfig::getSpeed() const { return Utils::decryptIntValue(_speed); }
int ProjectileConfig::getAccleration() const { return Utils::decryptIntValue(_accleration); }
int ProjectileConfig::getWaitingTime() const { return Utils::decryptIntValue(_waitingTime); }
