// `wildlane sim`: headless races with the real main scene, the real rivals and an autopilot for
// the human racer. The autopilot taps (through the animal buttons' handler) the animal the
// player assist recommends for what lies ahead, once the recommendation has stood for the set
// reaction time. Each race is seeded from (seed, level), so a level's result does not depend on
// which other levels run. Frames are 20 ms (one physics step each) and nothing is rendered.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "controls/AutopilotReaction.h"
#include "controls/PlayerInput.h"
#include "boot/GameBoot.h"
#include "core/GameManager.h"
#include "core/RaceView.h"
#include "core/Strings.h"
#include "core/SavedKeys.h"
#include "core/UserData.h"
#include "core/Utils.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "race/RaceManager.h"
#include "boot/SimCurve.h"
#include "boot/SimPlayerData.h"
#include "boot/SimReport.h"
#include "boot/SimWorkers.h"
#include "boot/AnimalsTable.h"
#include "racer/IAnimal.h"
#include "racer/ModelDataSO.h"
#include "racer/PlayerController.h"
#include "racer/PlayerHelper.h"
#include "scenes/GameScenes.h"
#include "services/platform/Services.h"

namespace {

constexpr double FRAME = 0.02;            // s per simulated frame
constexpr double RACE_LIMIT = 240;        // s of race time before a racer counts as not finishing
constexpr double LOAD_LIMIT = 30;         // s to load a level and reach the start button
constexpr double STUCK_SPEED = 0.5;       // units/s of movement below which a running racer is stuck

bool InMainScene() {
    GameManager* gm = GameManager::Instance();
    return gm && !gm->IsWaitOpenAd && !gm->IsLoadingScene() && engine::Engine::Get().Scenes().ActiveScene() &&
           engine::Engine::Get().Scenes().ActiveScene()->BuildIndex() == static_cast<int>(Configs::SCENE_INDEX::MAIN) &&
           RaceManager::Instance();
}

std::string DescribeRacer(const PlayerController& r) {
    const glm::vec3 p = r.transform()->Position();
    const IAnimal* model = r.CurrentModel();
    std::string out = fmt::format("({:.2f}, {:.2f}, {:.2f}) as {} on {}", p.x, p.y, p.z,
                                  model && model->ModelStats() ? Configs::Name(model->ModelStats()->Type()) : "?",
                                  Configs::Name(r.CurrentSpeedModify));
    if (r.IsClimbing) out += ", climbing";
    if (!r.IsGrounded()) out += ", airborne";
    if (r.PendingObstacle()) out += ", held by an obstacle";
    return out;
}

struct Track {
    glm::vec3 lastPos{0};
    int lastIndex = -1;
    SimRacerResult result;
};

// Drives one race and returns its results; `simulated` grows by the race time run.
SimLevelResult RunLevel(engine::Engine& engine, const SimRace& job, const SimOptions& options, const SimPlayerData& player,
                        double& simulated, double& loadWall) {
    const int level = job.level;
    const unsigned long long seed = job.seed;
    const auto loadStart = std::chrono::steady_clock::now();
    SimLevelResult out;
    out.level = level;
    out.map = Utils::GetMapId(level);
    out.seed = seed;
    engine::Random::InitState(seed * 1000003ull + static_cast<unsigned long long>(level));
    UserData::SetCurrentLevel(level);
    player.KeepPetActive();
    RaceManager* race = RaceManager::Instance();
    // The level shown before stays until the load destroys it; the new one is in when every
    // racer has its models. Then the start button's entry.
    engine.RunUntil([&] { return race->CurrentLevel() != nullptr; }, LOAD_LIMIT);
    race->LoadLevel();
    engine.RunUntil([&] { return race->CurrentLevel() == nullptr; }, LOAD_LIMIT);
    engine.RunUntil([&] {
        engine::Time::SetTimeScale(1);
        return race->CurrentLevel() && race->CheckIsReady() && !race->ListAnimal().empty();
    }, LOAD_LIMIT);
    loadWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - loadStart).count();
    if (PlayerInput* input = PlayerInput::Instance()) input->OnClickStart();
    else race->StartRace();

    std::array<Track, RaceManager::RACER_COUNT> tracks;
    for (int i = 0; i < RaceManager::RACER_COUNT; ++i) {
        tracks[i].result.index = i;
        if (PlayerController* r = race->GetSettings()._playerController[static_cast<size_t>(i)].Get()) {
            tracks[i].lastPos = r->transform()->Position();
            tracks[i].result.isPlayer = r->IsPlayer();
            tracks[i].result.name = r->IsPlayer() ? Strings::Get(TextKeys::RACE_YOU) : r->PlayerName();
        }
    }
    AutopilotReaction reaction(job.reaction);
    size_t finishedSeen = 0;
    const PlayerController* helperOf = nullptr;
    engine::Ref<PlayerHelper> helperRef;
    while (race->RaceTime() < RACE_LIMIT && finishedSeen < RaceManager::RACER_COUNT) {
        engine::Time::SetTimeScale(1);   // the tool keeps the race running under any popup
        engine.Frame();
        const double now = race->RaceTime();
        const auto& finished = race->ListFinished();
        for (; finishedSeen < finished.size(); ++finishedSeen)
            for (int i = 0; i < RaceManager::RACER_COUNT; ++i)
                if (finished[finishedSeen].Get() == race->GetSettings()._playerController[static_cast<size_t>(i)].Get()) {
                    tracks[i].result.place = static_cast<int>(finishedSeen) + 1;
                    tracks[i].result.finishTime = now;
                }
        for (int i = 0; i < RaceManager::RACER_COUNT; ++i) {
            PlayerController* r = race->GetSettings()._playerController[static_cast<size_t>(i)].Get();
            if (!r) continue;
            Track& t = tracks[i];
            const glm::vec3 pos = r->transform()->Position();
            if (r->IsEnable() && t.result.place == 0 && glm::length(pos - t.lastPos) < STUCK_SPEED * FRAME) t.result.stuckTime += FRAME;
            if (r->IsPlayer() && r->IsEnable() && t.result.place == 0)
                if (const engine::Camera* camera = engine::Camera::Main();
                    camera && RaceView::IsHidden(camera->transform()->Position(), RaceView::RacerCentre(*r->transform())))
                    t.result.hiddenTime += FRAME;
            t.lastPos = pos;
            if (t.lastIndex >= 0 && r->CurrentModelIndex() != t.lastIndex && t.result.place == 0) ++t.result.switches;
            t.lastIndex = r->CurrentModelIndex();
        }
        // The autopilot. The human's assist is looked up once per racer object, not every frame.
        PlayerController* human = race->GetSettings()._playerController[0].Get();
        if (human != helperOf || !helperRef) {
            helperOf = human;
            helperRef = engine::Ref<PlayerHelper>(human ? human->GetComponent<PlayerHelper>() : nullptr);
        }
        PlayerHelper* helper = helperRef.Get();
        PlayerInput* input = PlayerInput::Instance();
        if (options.noSwitch || !human || !helper || !input || !human->IsEnable()) continue;
        const int target = helper->TargetIndex();
        if (reaction.Due(target, human->CurrentModelIndex(), now) && input->IsEnableTouch()) input->OnClickChange(target);
    }
    simulated += race->RaceTime();
    for (int i = 0; i < RaceManager::RACER_COUNT; ++i)
        if (PlayerController* r = race->GetSettings()._playerController[static_cast<size_t>(i)].Get(); r && tracks[i].result.place == 0)
            tracks[i].result.stoppedAt = DescribeRacer(*r);
    for (const Track& t : tracks) out.racers.push_back(t.result);
    return out;
}

// A fresh engine for `seed`, booted headless to the main scene; null with `error` set when the
// main scene does not come up.
std::unique_ptr<engine::Engine> BootToMainScene(unsigned long long seed, const SimOptions& options, const SimPlayerData& player,
                                                std::string& error) {
    engine::EngineConfig config;
    config.headless = true;
    config.presented = false;   // nobody sees these races: no per-frame UI layout, no particle motion
    config.seed = seed;
    config.clock = std::make_unique<engine::FixedStepClock>(FRAME);
    auto engine = std::make_unique<engine::Engine>(std::move(config));
    QuillmoorSDK::Services::Reset();
    GameScenes::RegisterAll();
    UserData::SetUniqueKey(SavedKeys::IS_RATED);   // no rating prompt between races
    player.WriteZooLevels();
    player.KeepPetActive();
    if (!options.lang.empty()) Strings::SetLanguage(options.lang);   // the human's name in the table
    engine->Scenes().LoadScene(static_cast<int>(Configs::SCENE_INDEX::LOAD));
    if (!engine->RunUntil(InMainScene, 60)) {
        error = "the main scene did not come up";
        return nullptr;
    }
    return engine;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// A result goes to the sink when there is one, else into the report.
void Keep(SimReport& report, SimLevelResult&& result, const SimResultSink& sink) {
    ++report.races;
    report.allFinished = report.allFinished && result.AllFinished();
    if (sink) sink(result);
    else report.levels.push_back(std::move(result));
}

// The races over forked workers: one engine booted here (with the first race's seed) and copied
// into every worker by the fork. A race sets its own random state from (seed, level) and loads
// its level afresh, so it does not matter which worker runs it or what that worker raced before.
SimReport RunRacesInWorkers(const SimOptions& options, const std::vector<SimRace>& jobs, const SimPlayerData& player, std::string& error,
                            bool* interrupted, const SimResultSink& sink) {
    const auto wallStart = std::chrono::steady_clock::now();
    std::unique_ptr<engine::Engine> engine = BootToMainScene(jobs.front().seed, options, player, error);
    if (!engine) return {};

    const auto racesStart = std::chrono::steady_clock::now();
    auto describe = [&](size_t i) { return fmt::format("level {} seed {}", jobs[i].level, jobs[i].seed); };
    const WorkerRun run = RunInWorkers(
        jobs.size(), options.jobs,
        [&](size_t i) {
            double simulated = 0, loadWall = 0;
            const auto start = std::chrono::steady_clock::now();
            const SimLevelResult result = RunLevel(*engine, jobs[i], options, player, simulated, loadWall);
            return nlohmann::json{{"result", result.ToWire()}, {"simulated", simulated}, {"load_wall", loadWall}, {"race_wall", Seconds(start)}}.dump();
        },
        describe,
        [&](size_t i, const std::string&) {
            if (!options.json && !options.curve) std::fprintf(stderr, "%s done\n", describe(i).c_str());
        });
    SimReport report;
    report.raceWallSeconds = Seconds(racesStart);
    if (interrupted) *interrupted = run.interrupted;
    if (run.interrupted) {
        error = "interrupted; the workers are stopped";
        return {};
    }
    if (!run.error.empty()) {
        error = run.error;
        return {};
    }
    for (size_t i = 0; i < jobs.size(); ++i) {
        const nlohmann::json answer = nlohmann::json::parse(run.answers[i], nullptr, false);
        SimLevelResult level;
        std::string wireError;
        if (answer.is_discarded() || !answer.contains("result") || !answer["result"].is_string() ||
            !SimLevelResult::FromWire(answer["result"].get<std::string>(), level, wireError)) {
            error = fmt::format("the worker's answer for {} is unreadable: {}", describe(i), wireError.empty() ? run.answers[i] : wireError);
            return {};
        }
        Keep(report, std::move(level), sink);
        report.simulatedSeconds += answer.value("simulated", 0.0);
        report.loadWallSeconds += answer.value("load_wall", 0.0);
        report.workerWallSeconds += answer.value("race_wall", 0.0);
    }
    report.cpuSeconds = run.cpuSeconds;
    report.jobs = static_cast<int>(std::min(jobs.size(), static_cast<size_t>(options.jobs)));
    report.peakRssKb = run.peakRssKb;
    QuillmoorSDK::Services::Reset();
    engine.reset();
    report.wallSeconds = Seconds(wallStart);
    return report;
}

}  // namespace

SimReport RunSimRaceList(const SimOptions& options, const std::vector<SimRace>& races, std::string& error, bool* interrupted,
                         const SimResultSink& sink) {
    if (interrupted) *interrupted = false;
    SimPlayerData player;
    if (!options.dataDir.empty() && !SimPlayerData::Read(options.dataDir, player, error)) return {};
    if (races.empty()) return {};
    if (options.jobs > 1 && races.size() > 1) return RunRacesInWorkers(options, races, player, error, interrupted, sink);
    const auto wallStart = std::chrono::steady_clock::now();
    SimReport report;
    // One engine per run of races with the same seed (a seed's levels race on one engine).
    for (size_t first = 0; first < races.size();) {
        size_t last = first;
        while (last < races.size() && races[last].seed == races[first].seed) ++last;
        std::unique_ptr<engine::Engine> engine = BootToMainScene(races[first].seed, options, player, error);
        if (!engine) return {};
        const auto racesStart = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        for (size_t i = first; i < last; ++i) {
            Keep(report, RunLevel(*engine, races[i], options, player, report.simulatedSeconds, report.loadWallSeconds), sink);
            if (!options.json && !options.curve) std::fprintf(stderr, "level %d seed %llu done\n", races[i].level, races[i].seed);
        }
        report.raceWallSeconds += Seconds(racesStart);
        report.cpuSeconds += CpuSeconds() - cpuStart;
        QuillmoorSDK::Services::Reset();
        engine.reset();
        first = last;
    }
    report.workerWallSeconds = report.raceWallSeconds;
    report.wallSeconds = Seconds(wallStart);
    return report;
}

SimReport RunSimRaces(const SimOptions& options, const std::vector<int>& levels, std::string& error, bool* interrupted,
                      const SimResultSink& sink) {
    std::vector<SimRace> races;
    for (int k = 0; k < options.seeds; ++k)
        for (int level : levels) races.push_back({level, options.seed + static_cast<unsigned long long>(k), options.reaction});
    return RunSimRaceList(options, races, error, interrupted, sink);
}

int RunSim(const SimOptions& options) {
    if (options.animalsTable) return AnimalsTable::Print(options.json);
    std::string error;
    const std::vector<int> levels = SimReport::ParseLevels(options.levels, error);
    if (levels.empty()) {
        std::fprintf(stderr, "wildlane sim: %s\n", error.c_str());
        return 2;
    }
    if (options.seeds < 1 || options.reaction < 0) {
        std::fprintf(stderr, "wildlane sim: --seeds must be at least 1 and --reaction at least 0\n");
        return 2;
    }
    if (options.jobs < 0) {
        std::fprintf(stderr, "wildlane sim: --jobs %d: expected 1 or more worker processes\n", options.jobs);
        return 2;
    }
    if (options.jobs > 1 && !WorkersAvailable()) {
        std::fprintf(stderr, "wildlane sim: --jobs %d: this build cannot start worker processes (a browser has no fork); use --jobs 1\n",
                     options.jobs);
        return 2;
    }
    // Unset: a worker per usable core, no more than there are races.
    SimOptions run = options;
    const int races = static_cast<int>(levels.size()) * options.seeds * (options.curve ? static_cast<int>(std::size(SimCurve::REACTIONS)) + 1 : 1);
    if (run.jobs == 0) run.jobs = WorkersAvailable() ? std::clamp(UsableCores(), 1, std::max(races, 1)) : 1;
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    bool interrupted = false;
    if (options.curve) {
        const std::vector<SimCurveLevel> curve = SimCurve::Measure(run, levels, error, &interrupted);
        if (!error.empty()) {
            std::fprintf(stderr, "wildlane sim: %s\n", error.c_str());
            return interrupted ? 130 : 2;
        }
        std::fputs((options.json ? SimCurve::ToJson(curve) + "\n" : SimCurve::ToText(curve)).c_str(), stdout);
        return 0;
    }
    // Each race is printed as it is known and forgotten: a run of any length holds no results.
    bool first = true;
    const auto print = [&](const SimLevelResult& race) {
        if (first) std::fputs(SimReport::Head(options.json).c_str(), stdout);
        std::fputs(SimReport::Race(options.json, race, first).c_str(), stdout);
        std::fflush(stdout);
        first = false;
    };
    SimReport report = RunSimRaces(run, levels, error, &interrupted, print);
    if (!error.empty()) {
        std::fprintf(stderr, "wildlane sim: %s\n", error.c_str());
        return interrupted ? 130 : 2;
    }
    if (first) std::fputs(SimReport::Head(options.json).c_str(), stdout);
    std::fputs((report.Tail(options.json) + (options.json ? "\n" : "")).c_str(), stdout);
    return report.allFinished ? 0 : 1;
}
