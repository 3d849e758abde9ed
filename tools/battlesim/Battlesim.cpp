#include "Battlesim.h"

#include <functional>

#include <json/json.h>

#include "BattleDriver.h"
#include "BattleSetup.h"
#include "RecordFile.h"
#include "ReportCommand.h"
#include "SimEnvironment.h"
#include "SimOptions.h"
#include "SimOutcome.h"
#include "StateDump.h"
#include "TrailCheck.h"
#include "WatchRunner.h"
#include "Battle/BattleDigest.h"
#include "Battle/BattleInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Data/JsonRead.h"
#include "Utils/Utils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/GLView.h"

namespace {

// Frames of 1/fps seconds, scaled as the engine's scheduler would scale them for the battle
// scene (game speed, the slow motion of a darkening skill).
// stopEarly ends the run where it is (after a dump).
void runHeadless(const SimOptions& options, BattleDriver& driver, const std::function<bool()>& stopEarly) {
    BattleManager* manager = driver.manager();
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    eng::AutoreleasePool* pool = eng::AutoreleasePool::mainPool();
    const float frameTime = 1.0f / static_cast<float>(options.fps);
    auto frame = [&] {
        manager->update(frameTime * scheduler->getTimeScale());
        pool->clear();
    };
    driver.readyAndStart();
    while (!driver.check()) {
        if (stopEarly()) return;
        frame();
    }
    if (driver.outcome().winner == "none") return;
    // The end sequence runs out as in the game (its countdown is a few seconds of frames).
    for (int guard = 0; manager->getBattleState() != BattleStopped && guard < 100000; ++guard) frame();
}

// The frame of a phone of that size, under the design rule the game starts with (1280 x 720
// design points); the battle must not care.
void useFrameSize(const SimOptions& options) {
    if (options.frameWidth <= 0) return;
    eng::GLView* view = eng::GLView::getInstance();
    view->setFrameSize(static_cast<float>(options.frameWidth), static_cast<float>(options.frameHeight));
    view->setDesignResolutionSize(1280.0f, 720.0f, eng::ResolutionPolicy::Expand);
}

void printTrail(const DigestTrail& trail, FILE* out) {
    for (int i = 0; i < trail.secondCount(); ++i) {
        const DigestTrail::Entry entry = trail.entry(i);
        std::fprintf(out, "second %d (tick %d): units %08x camps %08x projectiles %08x\n", i + 1, (i + 1) * 10,
                     entry.words[DigestTrail::Units], entry.words[DigestTrail::Camps],
                     entry.words[DigestTrail::Projectiles]);
    }
}

std::string titleOf(const SimOptions& options) {
    switch (options.source) {
        case SimOptions::Source::Chapter: return Utils::formatString("chapter %d", options.chapter);
        case SimOptions::Source::Crusade: return Utils::formatString("crusade battle %d", options.crusadeIndex);
        case SimOptions::Source::Lineup: return "line-ups of " + options.lineupFile;
        case SimOptions::Source::Replay: return "replay of " + options.replayFile;
        case SimOptions::Source::None: break;
    }
    return "battle";
}

// What a replay must reproduce: the outcome battlesim stored, else the record's own result.
bool verify(const SimOutcome& outcome, const Json::Value& stored, BattleRecord* record, FILE* err) {
    std::string winner = record->getWinner() == 1 ? "A" : "B";
    long long totalTime = record->getTotalTime();
    std::string digest;
    if (stored.isObject()) {
        winner = JsonRead::getString(stored, "winner", "");
        totalTime = JsonRead::getNumber(stored, "total_time_ms", -1, -1, JsonRead::kTimeCeiling);
        digest = JsonRead::getString(stored, "digest", "");
    } else {
        std::fprintf(err, "battlesim: the record stores no digest; checking the winner and the time only\n");
    }
    if (!record->hasDigestTrail())
        std::fprintf(err, "battlesim: the record keeps no digest trail (version %s): only its end is checked\n",
                     record->getVersion().c_str());
    bool same = true;
    if (outcome.winner != winner) {
        std::fprintf(err, "battlesim: winner %s, the record says %s\n", outcome.winner.c_str(), winner.c_str());
        same = false;
    }
    if (outcome.totalTimeMs != totalTime) {
        std::fprintf(err, "battlesim: total time %lld ms, the record says %lld ms\n", outcome.totalTimeMs, totalTime);
        same = false;
    }
    if (!digest.empty() && outcome.digest != digest) {
        std::fprintf(err, "battlesim: digest %s, the record says %s\n", outcome.digest.c_str(), digest.c_str());
        same = false;
    }
    return same;
}

}  // namespace

int Battlesim::run(const std::vector<std::string>& args, FILE* out, FILE* err) {
    SimOptions options;
    std::string error;
    if (!SimOptions::parse(args, options, error)) {
        std::fprintf(err, "battlesim: %s\n%s", error.c_str(), SimOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(SimOptions::usage(), out);
        return 0;
    }
    if (!options.reportDir.empty()) return ReportCommand::run(options, out, err);
    if (options.source == SimOptions::Source::Lineup && !options.dataDir.empty()) {
        // Line-ups rewrite the player's troops and the battle saves the player state.
        std::fprintf(err, "battlesim: --lineup runs only in the tool's own data directory, not with --data-dir\n");
        return 2;
    }
    SimEnvironment environment;
    if (!environment.open(options.dataDir, error)) {
        std::fprintf(err, "battlesim: %s\n", error.c_str());
        return 1;
    }
    useFrameSize(options);
    if (options.seedGiven) environment.pinClock(options.seed);

    Json::Value stored;
    BattleInfo* info = BattleSetup::make(options, stored, error);
    if (!info) {
        std::fprintf(err, "battlesim: %s\n", error.c_str());
        return 1;
    }
    // A replay cut off by a time limit is cut off at the same time again.
    if (JsonRead::getString(stored, "winner", "") == "none" && !options.maxTimeGiven)
        options.maxTimeMs = static_cast<int>(
            JsonRead::getNumber(stored, "max_time_ms", options.maxTimeMs, 100, SimOptions::kMaxTimeLimitMs));

    BattleRecord* replayed = options.source == SimOptions::Source::Replay ? info->getBattleRecord() : nullptr;
    if (replayed && replayed->isFoughtWithOtherTables()) {
        std::fprintf(err,
                     "battlesim: the record was fought with other battle tables (digest %s, the package's %s): it may "
                     "play differently\n",
                     replayed->getTablesDigest().c_str(), BattleDigest::ofBattleTables().c_str());
    }

    BattleDriver driver(options);
    driver.setBattleInfo(info);
    BattleManager* manager = driver.manager();
    TrailCheck trailCheck(replayed ? replayed->getDigestTrail() : DigestTrail());
    const bool checkTrail = options.verify && replayed && replayed->hasDigestTrail();
    std::string dump;
    manager->setAfterTickListener([&] {
        if (checkTrail) trailCheck.afterTick(manager);
        if (options.dumpAtMs >= 0 && dump.empty() && manager->getBattleGameTime() >= options.dumpAtMs)
            dump = StateDump::of(manager);
    });
    int status = 0;
    std::string reason;
    if (options.watch && !WatchRunner::hasDisplay(reason)) {
        // Somewhere without a screen the battle is still fought, and summed up.
        std::fprintf(err, "battlesim: cannot open a window (%s); fighting without one\n", reason.c_str());
        options.watch = false;
    }
    if (options.watch || !options.screenshotFile.empty()) {
        status = WatchRunner::run(options, driver);
    } else {
        runHeadless(options, driver, [&] { return !dump.empty(); });
    }
    manager->setAfterTickListener(nullptr);
    if (options.dumpAtMs >= 0) {
        if (dump.empty()) {
            std::fprintf(err, "battlesim: the battle ended at %d ms, before %d ms: no dump\n",
                         manager->getBattleGameTime(), options.dumpAtMs);
            return 1;
        }
        std::fputs(dump.c_str(), out);
        return 0;
    }
    const SimOutcome& outcome = driver.outcome();
    if (options.trail) {
        if (const DigestTrail* trail = manager->getDigestTrail()) printTrail(*trail, out);
    }
    if (options.json) {
        Json::StreamWriterBuilder builder;
        builder["indentation"] = "";
        std::fprintf(out, "%s\n", Json::writeString(builder, outcome.toJson()).c_str());
    } else {
        std::fprintf(out, "%s\n", outcome.summary(titleOf(options)).c_str());
    }
    BattleRecord* record = manager->getBattleRecord();
    if (!options.recordFile.empty() &&
        !RecordFile::write(options.recordFile, record, outcome, options.maxTimeMs, error)) {
        std::fprintf(err, "battlesim: %s\n", error.c_str());
        return 1;
    }
    if (options.verify) {
        trailCheck.report(err);
        const bool sameEnd = verify(outcome, stored, record, err);
        if (trailCheck.diverged() || !sameEnd) return 3;
    }
    return status;
}
