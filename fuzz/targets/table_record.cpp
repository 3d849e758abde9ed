// The binary reader of every table record class: the first byte picks the class, the rest is a
// table body read record after record until a record fails or the bytes run out.
#include <cstring>
#include <vector>

#include "Battle/AnimationConfig.h"
#include "Data/AchievementConfig.h"
#include "Data/BuildingConfig.h"
#include "Data/CampaignChapter.h"
#include "Data/ChestConfig.h"
#include "Data/CrusadeEventConfig.h"
#include "Data/HeroCardLevelConfig.h"
#include "Data/HeroPrototype.h"
#include "Data/ItemPrototype.h"
#include "Data/PayPackageConfig.h"
#include "Data/PlayerLevelConfig.h"
#include "Data/PlayerLevelUnlockConfig.h"
#include "Data/ProjectileConfig.h"
#include "Data/SkillLevelConfig.h"
#include "Data/SkillPrototype.h"
#include "FuzzSupport.h"
#include "Utils/ByteStream.h"
#include "engine/base/AutoreleasePool.h"

namespace {
using Reader = bool (*)(ByteStream*);
template <class T>
bool readOne(ByteStream* stream) {
    return T::createWithByteStream(stream) != nullptr;
}
const Reader kReaders[] = {readOne<HeroPrototype>,      readOne<BuildingConfig>,      readOne<ProjectileConfig>,
                           readOne<PlayerLevelConfig>,  readOne<PlayerLevelUnlockConfig>, readOne<SkillPrototype>,
                           readOne<SkillLevelConfig>,   readOne<CampaignChapter>,     readOne<ItemPrototype>,
                           readOne<PayPackageConfig>,   readOne<AchievementConfig>,   readOne<CrusadeEventConfig>,
                           readOne<HeroCardLevelConfig>, readOne<ChestConfig>,        readOne<AnimationConfig>};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    if (size < 1) return 0;
    const Reader read = kReaders[data[0] % (sizeof(kReaders) / sizeof(kReaders[0]))];
    // The stream owns its bytes.
    unsigned char* bytes = new unsigned char[size];
    std::memcpy(bytes, data + 1, size - 1);
    ByteStream* stream = ByteStream::create(bytes, static_cast<int>(size - 1));
    // As a table's count would bound it: a record that takes no byte (the rest too short for its
    // first field) ends the table.
    while (stream->GetReadPos() < stream->Size()) {
        const int before = stream->GetReadPos();
        if (!read(stream) || stream->GetReadPos() == before) break;
    }
    eng::AutoreleasePool::mainPool()->clear();
    return 0;
}
