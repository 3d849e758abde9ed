#include "Data/ProjectileConfig.h"

#include "Data/TableRead.h"
#include "Utils/Utils.h"

namespace {
const char* const kTypeNames[] = {"Normal", "Parabola", "ArcLighting", "ForkedLighting"};
}

ProjectileConfig* ProjectileConfig::createWithByteStream(ByteStream* stream) {
    return TableRead::create<ProjectileConfig>(stream);
}

bool ProjectileConfig::initWithByteStream(ByteStream* stream) {
    setProjectileName(TableRead::string1(stream));
    _speed = TableRead::maskedInt(stream);
    _accleration = TableRead::maskedInt(stream);
    setAnimationConfigName(TableRead::string1(stream));
    const int type = getProjectileTypeWithStr(TableRead::string1(stream));
    setProjectileType(type < 0 ? kNormal : type);
    _waitingTime = TableRead::maskedInt(stream);
    return true;
}

int ProjectileConfig::getProjectileTypeWithStr(const std::string& text) {
    for (int i = 0; i < 4; ++i)
        if (text == kTypeNames[i]) return i;
    return -1;
}

int ProjectileConfig::getSpeed() const { return Utils::decryptIntValue(_speed); }
int ProjectileConfig::getAccleration() const { return Utils::decryptIntValue(_accleration); }
int ProjectileConfig::getWaitingTime() const { return Utils::decryptIntValue(_waitingTime); }
