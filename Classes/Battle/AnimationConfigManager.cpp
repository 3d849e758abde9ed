/*
 * Keeps the animation table in memory behind a singleton made on first use. The first
 * getInstance() call loads the file and enters each record into both maps, so a lookup by name and
 * one by index can reach the same object.
 */
#include "Battle/AnimationConfigManager.h"

#include "Battle/AnimationConfig.h"
#include "Data/TableRead.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"

namespace {
AnimationConfigManager* s_instance = nullptr;
}

AnimationConfigManager* AnimationConfigManager::getInstance() {
    if (!s_instance) {
        s_instance = new AnimationConfigManager();
        s_instance->load();
    }
    return s_instance;
}

void AnimationConfigManager::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void AnimationConfigManager::load() {
    const char* const path = "config/animation.cfg";
    ByteStream* stream = Utils::getByteStreamWithFile(path, false, true);
    if (!stream) return;
    const int count = TableRead::count(stream, path);
    for (int i = 0; i < count; ++i) {
        AnimationConfig* config = AnimationConfig::createWithByteStream(stream);
        // A record that can't be made ends the load; the ones entered before it stay available.
        if (!config) return;
        _byName.insert(config->getName(), config);
        _byIndex.insert(config->getIndex(), config);
    }
}
