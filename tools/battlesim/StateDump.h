#pragma once
#include <string>

class BattleManager;

// The battle state as text, one object a line ("unit B3: kind=103 x=412.5 ..."), the very
// fields the digest trail hashes. Two dumps of the same moment of two runs compare with diff.
class StateDump {
public:
    static std::string of(BattleManager* manager);
};
