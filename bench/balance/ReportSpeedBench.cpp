// How `battlesim --report` gains from its worker processes: the same report (tiers 4 and 5, their
// chapters and crusade ladders, 4 seeds: 240 battles) with 1, 2, 4, 8 and 15 workers, in wall
// time. The program is run as a designer runs it, from its own binary.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kBattles = 240;

void report(benchmark::State& state) {
    char folder[] = "/tmp/bench-report-XXXXXX";
    if (!::mkdtemp(folder)) {
        state.SkipWithError("cannot make a folder for the report");
        return;
    }
    const std::string command = std::string(BATTLESIM_PATH) + " --report " + folder +
                                " --tiers 4-5 --seeds 4 --workers " + std::to_string(state.range(0)) + " >/dev/null";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("battlesim --report failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["battles_per_second"] =
        benchmark::Counter(static_cast<double>(kBattles) * state.iterations(), benchmark::Counter::kIsRate);
    std::system((std::string("rm -rf ") + folder).c_str());
}

}  // namespace

BENCHMARK(report)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(15)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);
