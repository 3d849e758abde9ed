#include "Utils/Utils.h"

#include <cstdint>

#include "BuildSettings.h"

namespace {
constexpr uint32_t kIntMask = static_cast<uint32_t>(PEBBLEMARCH_INT_MASK);
}

int Utils::encryptIntValue(int value) { return static_cast<int>(static_cast<uint32_t>(value) ^ kIntMask); }

int Utils::decryptIntValue(int value) { return encryptIntValue(value); }

long long Utils::encryptLongValue(long long value) {
    return static_cast<long long>(static_cast<uint64_t>(value) ^ static_cast<uint64_t>(kIntMask));
}

long long Utils::decryptLongValue(long long value) { return encryptLongValue(value); }
