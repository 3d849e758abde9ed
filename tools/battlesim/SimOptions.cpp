#include "SimOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// The whole text must be one decimal number from low to high. strtoll stops at the first character
// it cannot use, so "12x" fails on the leftover x, and errno reveals a number too large for long
// long. On failure out is untouched.
bool parseInt(const std::string& text, long long low, long long high, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

// Inclusive tier range "A" or "A-B".
bool parseTierRange(const std::string& text, int& first, int& last) {
    const size_t dash = text.find('-');
    long long low = 0;
    long long high = 0;
    // Without a dash the substring is the whole text, so "3" becomes 3 to 3. "2-4" gives 2 and 4,
    // while "4-2" fails because the second number may not be below the first, and "3-" fails on
    // its empty second half.
    if (!parseInt(text.substr(0, dash), 1, 99, low)) return false;
    high = low;
    if (dash != std::string::npos && !parseInt(text.substr(dash + 1), low, 99, high)) return false;
    first = static_cast<int>(low);
    last = static_cast<int>(high);
    return true;
}

// "WxH", each side 1 to 16384 pixels.
bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    long long w = 0;
    long long h = 0;
    if (x == std::string::npos || !parseInt(text.substr(0, x), 1, 16384, w) || !parseInt(text.substr(x + 1), 1, 16384, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// A report fights each battle its own way: only its own options go with it.
bool reportOnly(const std::vector<std::string>& args) {
    // Steps in twos because each option allowed here is followed by one value. A switch without a
    // value, such as --json, is refused where it stands, before it could shift the pairing.
    for (size_t i = 0; i < args.size(); i += 2)
        if (args[i] != "--report" && args[i] != "--seeds" && args[i] != "--tiers" && args[i] != "--workers") return false;
    return true;
}

}  // namespace

const char* SimOptions::usage() {
    return "usage: battlesim (--chapter N | --crusade INDEX [--tier T] | --lineup FILE | --replay FILE [--verify]\n"
           "                 [--record-index I]) [--autopilot | --idle] [--record FILE] [--speed 1|2|4] [--fps N]\n"
           "                 [--max-time MS] [--seed S] [--player-level L] [--json] [--watch]\n"
           "                 [--screenshot FILE.png --at MS] [--dump-at MS] [--trail] [--size WxH] [--data-dir DIR]\n"
           "       battlesim --report DIR [--seeds N] [--tiers A[-B]] [--workers N]\n";
}

bool SimOptions::parse(const std::vector<std::string>& args, SimOptions& out, std::string& error) {
    int sources = 0;
    bool atGiven = false;
    std::string reportOptionGiven;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Every option below but the switches takes one value.
        auto value = [&](std::string& text) {
            if (i + 1 >= args.size()) {
                error = option + " needs a value";
                return false;
            }
            text = args[++i];
            return true;
        };
        auto number = [&](long long low, long long high, long long& result) {
            std::string text;
            if (!value(text)) return false;
            if (!parseInt(text, low, high, result)) {
                error = option + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                        ", not \"" + text + "\"";
                return false;
            }
            return true;
        };
        long long n = 0;
        if (option == "--help" || option == "-h") {
            out.help = true;
        } else if (option == "--chapter") {
            if (!number(1, INT_MAX, n)) return false;
            out.source = Source::Chapter;
            out.chapter = static_cast<int>(n);
            ++sources;
        } else if (option == "--crusade") {
            if (!number(1, 20, n)) return false;
            out.source = Source::Crusade;
            out.crusadeIndex = static_cast<int>(n);
            ++sources;
        } else if (option == "--tier") {
            if (!number(1, INT_MAX, n)) return false;
            out.crusadeTier = static_cast<int>(n);
        } else if (option == "--lineup") {
            if (!value(out.lineupFile)) return false;
            out.source = Source::Lineup;
            ++sources;
        } else if (option == "--replay") {
            if (!value(out.replayFile)) return false;
            out.source = Source::Replay;
            ++sources;
        } else if (option == "--record-index") {
            if (!number(0, INT_MAX, n)) return false;
            out.replayRecordIndex = static_cast<int>(n);
        } else if (option == "--verify") {
            out.verify = true;
        } else if (option == "--autopilot") {
            out.autopilot = true;
        } else if (option == "--idle") {
            out.autopilot = false;
        } else if (option == "--record") {
            if (!value(out.recordFile)) return false;
        } else if (option == "--speed") {
            if (!number(1, 4, n)) return false;
            if (n == 3) {
                error = "--speed takes 1, 2 or 4";
                return false;
            }
            out.speed = static_cast<int>(n);
        } else if (option == "--fps") {
            if (!number(1, 1000, n)) return false;
            out.fps = static_cast<int>(n);
        } else if (option == "--max-time") {
            if (!number(100, kMaxTimeLimitMs, n)) return false;
            out.maxTimeMs = static_cast<int>(n);
            out.maxTimeGiven = true;
        } else if (option == "--seed") {
            if (!number(0, UINT_MAX, n)) return false;
            out.seedGiven = true;
            out.seed = static_cast<unsigned int>(n);
        } else if (option == "--player-level") {
            if (!number(1, 1000, n)) return false;
            out.playerLevel = static_cast<int>(n);
        } else if (option == "--json") {
            out.json = true;
        } else if (option == "--watch") {
            out.watch = true;
        } else if (option == "--screenshot") {
            if (!value(out.screenshotFile)) return false;
        } else if (option == "--at") {
            if (!number(0, INT_MAX, n)) return false;
            out.screenshotAtMs = static_cast<int>(n);
            atGiven = true;
        } else if (option == "--report") {
            if (!value(out.reportDir)) return false;
            ++sources;
        } else if (option == "--seeds") {
            if (!number(1, 1000, n)) return false;
            out.reportSeeds = static_cast<int>(n);
            reportOptionGiven = option;
        } else if (option == "--tiers") {
            std::string text;
            if (!value(text)) return false;
            if (!parseTierRange(text, out.reportTierFirst, out.reportTierLast)) {
                error = "--tiers needs a tier or a range of tiers such as 2-4 (from 1 to 99), not \"" + text + "\"";
                return false;
            }
            reportOptionGiven = option;
        } else if (option == "--workers") {
            if (!number(1, 256, n)) return false;
            out.reportWorkers = static_cast<int>(n);
            reportOptionGiven = option;
        } else if (option == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (option == "--dump-at") {
            if (!number(0, kMaxTimeLimitMs, n)) return false;
            out.dumpAtMs = static_cast<int>(n);
        } else if (option == "--trail") {
            out.trail = true;
        } else if (option == "--size") {
            std::string text;
            if (!value(text)) return false;
            if (!parseSize(text, out.frameWidth, out.frameHeight)) {
                error = "--size needs a frame size such as 2400x1080 (1 to 16384 pixels a side), not \"" + text + "\"";
                return false;
            }
        } else {
            error = "unknown option " + option;
            return false;
        }
    }
    if (out.help) return true;
    if (sources == 0) {
        error = "say what to fight: --chapter, --crusade, --lineup, --replay or --report";
        return false;
    }
    if (sources > 1) {
        error = "give only one of --chapter, --crusade, --lineup, --replay and --report";
        return false;
    }
    if (!reportOptionGiven.empty() && out.reportDir.empty()) {
        error = reportOptionGiven + " belongs to --report";
        return false;
    }
    if (!out.reportDir.empty() && !reportOnly(args)) {
        error = "--report takes only --seeds, --tiers and --workers: each battle's seed, player and way of fighting are "
                "the report's own";
        return false;
    }
    if (out.verify && out.source != Source::Replay) {
        error = "--verify checks a replay: use it with --replay";
        return false;
    }
    if (out.source == Source::Replay && !out.recordFile.empty()) {
        error = "a replay records nothing: --record cannot be used with --replay";
        return false;
    }
    if (out.crusadeTier != 0 && out.source != Source::Crusade) {
        error = "--tier belongs to --crusade";
        return false;
    }
    if (out.dumpAtMs >= 0 && (out.verify || out.json || out.trail || !out.recordFile.empty() || out.watch ||
                              !out.screenshotFile.empty())) {
        error = "--dump-at stops the battle at that time and prints only its state: it takes no --verify, --json, "
                "--trail, --record, --watch or --screenshot";
        return false;
    }
    if (out.screenshotFile.empty() != !atGiven) {
        error = "--screenshot FILE and --at MS go together";
        return false;
    }
    return true;
}
