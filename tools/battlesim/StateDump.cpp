#include "StateDump.h"

#include <cstdio>
#include <cstring>

#include "Battle/BattleManager.h"
#include "Battle/BattleStateWalk.h"

namespace {

class TextVisitor : public BattleStateVisitor {
public:
    explicit TextVisitor(std::string& text) : _text(text) {}

    void beginObject(const char* kind, long long id) override {
        _text += '\n';
        const bool unit = std::strcmp(kind, "unit") == 0;
        const bool camp = std::strcmp(kind, "camp") == 0;
        // The parts of a camp stand under it.
        if (!unit && !camp && std::strcmp(kind, "projectile") != 0) _text += "  ";
        _text += kind;
        _text += ' ';
        _text += unit ? unitName(id) : camp ? std::string(id == 0 ? "A" : "B") : std::to_string(id);
        _text += ':';
    }
    void intField(const char* name, long long value) override { add(name, std::to_string(value)); }
    void idField(const char* name, long long id) override { add(name, id < 0 ? "none" : unitName(id)); }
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
    // "A0" is camp A's castle, "B3" camp B's third hero.
    static std::string unitName(long long id) {
        const bool isPlayerA = id < BattleStateWalk::kCampIdStride;
        return (isPlayerA ? "A" : "B") + std::to_string(isPlayerA ? id : id - BattleStateWalk::kCampIdStride);
    }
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
