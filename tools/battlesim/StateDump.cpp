#include "StateDump.h"

#include <cstdio>
#include <cstring>

#include "Battle/BattleManager.h"
#include "Battle/BattleStateWalk.h"

namespace {

class TextVisitor : public BattleStateVisitor {
public:
    explicit TextVisitor(std::string& text) : _text(text) {}

    void beginObject(const char* kind, int id) override {
        _text += '\n';
        // Sub-objects of a camp stand under it.
        const bool campPart = std::strcmp(kind, "camp") != 0 && std::strcmp(kind, "unit") != 0 &&
                              std::strcmp(kind, "projectile") != 0;
        if (campPart) _text += "  ";
        _text += kind;
        _text += ' ';
        _text += std::strcmp(kind, "camp") == 0 ? side(id) : std::to_string(id);
        _text += ':';
    }
    void intField(const char* name, long long value) override {
        add(name, std::strcmp(name, "camp") == 0 ? side(static_cast<int>(value)) : std::to_string(value));
    }
    void floatField(const char* name, float value) override {
        // Nine significant digits give the float back exactly.
        char number[32];
        std::snprintf(number, sizeof number, "%.9g", static_cast<double>(value));
        add(name, number);
    }
    void timerField(const char* name, int type, float seconds) override {
        floatField((std::string(name) + std::to_string(type)).c_str(), seconds);
    }

private:
    static std::string side(int id) { return id == 0 ? "A" : "B"; }
    void add(const char* name, const std::string& value) {
        _text += ' ';
        _text += name;
        _text += '=';
        _text += value;
    }
    std::string& _text;
};

}  // namespace

std::string StateDump::of(BattleManager* manager) {
    const int time = manager->getBattleGameTime();
    std::string text = "battle time " + std::to_string(time) + " ms (second " + std::to_string(time / 1000) +
                       ", tick " + std::to_string(time / 100) + ")\n";
    TextVisitor visitor(text);
    text += "units:";
    BattleStateWalk::units(manager, visitor);
    text += "\ncamps:";
    BattleStateWalk::camps(manager, visitor);
    text += "\nprojectiles:";
    BattleStateWalk::projectiles(manager, visitor);
    text += '\n';
    return text;
}
