#pragma once
#include <cstdio>
#include <string>
#include <vector>

// The whole battlesim program, callable in-process: parses args (without the program name),
// fights, prints to out and err, and returns the exit status:
// 0 done (and verified), 1 a file, setting or display problem, 2 bad arguments,
// 3 a verified replay came out differently from its record.
class Battlesim {
public:
    static int run(const std::vector<std::string>& args, FILE* out, FILE* err);
};
