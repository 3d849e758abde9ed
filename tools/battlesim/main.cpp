// battlesim: fights, records, replays and verifies battles without the game's screens.
#include <cstdio>
#include <string>
#include <vector>

#include "Battlesim.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return Battlesim::run(args, stdout, stderr);
}
