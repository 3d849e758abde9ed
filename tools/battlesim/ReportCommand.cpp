#include "ReportCommand.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include <json/json.h>

#include "ReportBattle.h"
#include "ReportCsv.h"
#include "ReportData.h"
#include "ReportJob.h"
#include "ReportPage.h"
#include "ReportWorkers.h"
#include "SimEnvironment.h"
#include "SimOptions.h"
#include "Data/CampaignChapter.h"
#include "Manager/GlobalManager.h"
#include "Utils/Utils.h"

namespace {

// Steps are numbered 1 to 20, the range that ReportJob::index promises.
constexpr int kCrusadeSteps = 20;

// Every chapter of the tiers, then every crusade step of the tiers whose event a player can
// reach (the first event opens when chapter 10 is won, in the tier after it); each with seeds
// 1..N. The middle chapter of each tier samples the course of its first seed's battle.
std::vector<ReportJob> makeJobs(const SimOptions& options) {
    GlobalManager* registry = GlobalManager::getInstance();
    std::vector<ReportJob> jobs;
    for (int tier = options.reportTierFirst; tier <= options.reportTierLast; ++tier) {
        // Collects the tier's chapters first, because the middle one can be picked only when their
        // number is known.
        std::vector<int> chapters;
        for (CampaignChapter* chapter : registry->getCampaignChapterArray())
            if (chapter->getTier() == tier) chapters.push_back(chapter->getChapterId());
        for (size_t i = 0; i < chapters.size(); ++i) {
            for (int seed = 1; seed <= options.reportSeeds; ++seed) {
                ReportJob job;
                job.chapter = chapters[i];
                job.tier = tier;
                job.seed = static_cast<unsigned>(seed);
                // With 9 chapters in the tier the sampled one is at index 4, the fifth; a tier
                // with one chapter samples index 0.
                job.timeline = seed == 1 && i == chapters.size() / 2;
                jobs.push_back(job);
            }
        }
    }
    // Tier 1 has no reachable event, so the loop starts at 2 even when the report starts at tier
    // 1.
    for (int tier = std::max(2, options.reportTierFirst); tier <= options.reportTierLast; ++tier) {
        // Skips a tier without an event, and one whose first chapter id lies past the number of
        // chapters. With 90 chapters, a tier starting at 91 is dropped. This relies on chapter ids
        // running from 1 without gaps.
        if (!registry->getCrusadeEventConfig(tier) || registry->getFirstChapterIdInTier(tier) >
                                                          static_cast<int>(registry->getCampaignChapterArray().size()))
            continue;
        for (int index = 1; index <= kCrusadeSteps; ++index) {
            for (int seed = 1; seed <= options.reportSeeds; ++seed) {
                ReportJob job;
                job.kind = ReportJob::Kind::Crusade;
                job.tier = tier;
                job.index = index;
                job.seed = static_cast<unsigned>(seed);
                jobs.push_back(job);
            }
        }
    }
    return jobs;
}

// An empty indentation makes the writer put the whole value on one line, the form in which a
// worker's result reaches the parent.
std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// A worker's data folder is thrown away at its end, yet the game writes it durably (every chest
// it makes saves the settings, each write flushed to disk): in memory, where the machine offers a
// memory file system, those flushes cost nothing.
void preferMemoryFolder() {
    // Passing an error code makes a missing /dev/shm count as no directory instead of throwing.
    std::error_code failure;
    if (std::filesystem::is_directory("/dev/shm", failure) && ::access("/dev/shm", W_OK) == 0)
        ::setenv("TMPDIR", "/dev/shm", 1);
}

}  // namespace

int ReportCommand::run(const SimOptions& options, FILE* out, FILE* err) {
    std::error_code failure;
    std::filesystem::create_directories(options.reportDir, failure);
    if (!std::filesystem::is_directory(options.reportDir)) {
        std::fprintf(err, "battlesim: cannot make the report folder %s\n", options.reportDir.c_str());
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const int workerCount = options.reportWorkers > 0 ? options.reportWorkers : ReportWorkers::defaultCount();

    // Each worker's own data folder and singletons, made with its first battle.
    std::unique_ptr<SimEnvironment> workerEnvironment;
    auto work = [&workerEnvironment](const ReportJob& job) {
        std::string error;
        if (!workerEnvironment) {
            preferMemoryFolder();
            workerEnvironment = std::make_unique<SimEnvironment>();
            if (!workerEnvironment->open("", error)) {
                Json::Value failed(Json::objectValue);
                failed["row"] = job.rowName();
                failed["seed"] = job.seed;
                failed["error"] = error;
                return compact(failed);
            }
        }
        return compact(ReportBattle::fight(job, *workerEnvironment, job.timeline));
    };
    ReportWorkers workers(workerCount, work, [&workerEnvironment] { workerEnvironment.reset(); });

    SimEnvironment environment;
    std::string error;
    if (!environment.open("", error)) {
        std::fprintf(err, "battlesim: %s\n", error.c_str());
        return 1;
    }
    const std::vector<ReportJob> jobs = makeJobs(options);
    if (jobs.empty()) {
        std::fprintf(err, "battlesim: the tiers %d to %d hold no chapter and no crusade step\n", options.reportTierFirst,
                     options.reportTierLast);
        return 1;
    }
    ReportData data(jobs);
    data.workers = workerCount;
    data.seeds = options.reportSeeds;
    std::vector<Json::Value> battles(jobs.size());
    auto received = [&](size_t job, const std::string& line) {
        if (job >= jobs.size()) return;
        Json::Value battle;
        if (!Utils::parseJsonText(line, battle)) battle = Json::Value(Json::objectValue);
        battles[job] = battle;
    };
    FILE* progress = ::isatty(::fileno(err)) ? err : nullptr;
    if (!workers.run(jobs, received, progress, error)) {
        std::fprintf(err, "\nbattlesim: %s\n", error.c_str());
        return 1;
    }
    // Counted in the order of the jobs, not of their arrival, which follows the machine's load:
    // the sampled battles' order and the sums of fractions come out the same on every run.
    for (size_t job = 0; job < jobs.size(); ++job) data.add(jobs[job], battles[job]);
    data.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ReportPage::write(options.reportDir, data, error) || !ReportCsv::write(options.reportDir, data, battles, error)) {
        std::fprintf(err, "battlesim: %s\n", error.c_str());
        return 1;
    }
    int errors = 0;
    for (const ReportData::Row& row : data.rows) errors += row.errors;
    std::fprintf(out, "battlesim: report of %d battles (%zu chapters and crusade steps, %d seeds each) in %.1f s on %d "
                 "workers: side A won %d; %s/report.html\n",
                 data.battles, data.rows.size(), data.seeds, data.seconds, workerCount, data.wins,
                 options.reportDir.c_str());
    if (errors > 0) {
        std::fprintf(err, "battlesim: %d battles could not be set up (see the error column of battles.csv)\n", errors);
        return 1;
    }
    return 0;
}
