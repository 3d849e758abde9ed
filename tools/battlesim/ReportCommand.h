#pragma once
#include <cstdio>

struct SimOptions;

// battlesim --report DIR: every chapter and crusade step of the chosen tiers, fought with many
// seeds by its reference player on worker processes, summed up in DIR/report.html and CSV files
// beside it. Runs before the program makes any of the game's singletons (the workers are forked
// first). Returns the exit status: 0 written, 1 a folder, table or worker problem.
class ReportCommand {
public:
    static int run(const SimOptions& options, FILE* out, FILE* err);
};
