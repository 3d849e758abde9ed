#include "Data/JsonRead.h"

namespace {
const Json::Value* member(const Json::Value& object, const char* key) {
    if (!object.isObject()) return nullptr;
    return object.find(key, key + std::char_traits<char>::length(key));
}
}  // namespace

int JsonRead::getInt(const Json::Value& object, const char* key, int defaultValue) {
    const Json::Value* value = member(object, key);
    if (!value || !value->isNumeric() || !value->isConvertibleTo(Json::intValue)) return defaultValue;
    return value->asInt();
}

double JsonRead::getDouble(const Json::Value& object, const char* key, double defaultValue) {
    const Json::Value* value = member(object, key);
    if (!value || !value->isNumeric()) return defaultValue;
    return value->asDouble();
}

bool JsonRead::getBool(const Json::Value& object, const char* key, bool defaultValue) {
    const Json::Value* value = member(object, key);
    if (!value || !value->isBool()) return defaultValue;
    return value->asBool();
}

std::string JsonRead::getString(const Json::Value& object, const char* key, const std::string& defaultValue) {
    const Json::Value* value = member(object, key);
    if (!value || !(value->isString() || value->isNumeric() || value->isBool())) return defaultValue;
    return value->asString();
}
