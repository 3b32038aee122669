// The animals table: for every terrain kind, a course built like a level (a stretch of that kind,
// or a wall, cliff or slope right ahead of the start), ten racers (one per animal, all in the
// middle lane: racers run through each other) and the real frame loop. A racer's time is taken
// when it has crossed the stretch; one that makes no progress for 3 s, or has not arrived after
// 60 s, is stuck. A wall or cliff counts as crossed once the racer is level with its top.
#include "boot/AnimalsTable.h"

#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/Utils.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "racer/PlayerController.h"
#include "scenes/LevelBuilder.h"
#include "scenes/ModelTemplates.h"

namespace AnimalsTable {

namespace {

constexpr double SETTLE_TIME = 0.2;      // s between set-up and start: the racers touch the start
constexpr double TIMEOUT = 60;           // s
constexpr double STUCK_TIME = 3;         // s without progress
constexpr float STRETCH = 12;            // length of a flat stretch
constexpr float WALL_HEIGHT = 5;         // climb walls and cliffs
constexpr float SLOPE_LENGTH = 10;
constexpr float SLOPE_PITCH = 15;        // degrees

struct Course {
    nlohmann::json level;
    // Arrival: z at least goalZ and y at least goalY.
    float goalZ = 0, goalY = -100;
};

nlohmann::json Box(const char* kind, glm::vec3 position, glm::vec3 size, glm::vec3 rotation = glm::vec3(0.0f)) {
    return {{"_speedModifyer", kind}, {"_length", static_cast<int>(size.z + 0.5f)},
            {"position", {position.x, position.y, position.z}}, {"size", {size.x, size.y, size.z}},
            {"rotation", {rotation.x, rotation.y, rotation.z}}};
}

Course MakeCourse(Configs::SPEED_TYPE kind) {
    using S = Configs::SPEED_TYPE;
    const std::string name(Configs::Name(kind));
    Course c;
    c.level = {{"format", 1}, {"map", "T"}, {"_listAnimal", {"HORSE"}}, {"segments", nlohmann::json::array()}};
    auto& segments = c.level["segments"];
    if (kind == S::CLIMB || kind == S::CLIFF) {
        // A land pad, the face 0.5 ahead of the start, and a platform level with its top.
        segments.push_back(Box("LAND", {0, -6, -0.75f}, {6, 12, 2.5f}));
        nlohmann::json wall = Box(name.c_str(), {0, WALL_HEIGHT * 0.5f, 0.7f}, {6, 0.4f, WALL_HEIGHT}, {-90, 0, 0});
        if (kind == S::CLIMB) wall["_teleportMark"] = {0, WALL_HEIGHT, 1.5f};
        segments.push_back(wall);
        segments.push_back(Box("LAND", {0, WALL_HEIGHT - 6, 4.9f}, {6, 12, 8}));
        c.goalZ = 0;
        c.goalY = WALL_HEIGHT - 0.1f;
    } else if (kind == S::SLOPE) {
        const float pitch = glm::radians(SLOPE_PITCH);
        const glm::vec3 start{0, 0, 0.5f};
        const glm::vec3 f{0, std::sin(pitch), std::cos(pitch)}, u{0, std::cos(pitch), -std::sin(pitch)};
        const glm::vec3 end = start + f * SLOPE_LENGTH;
        segments.push_back(Box("LAND", {0, -6, -0.75f}, {6, 12, 2.5f}));
        segments.push_back(Box("SLOPE", start + f * (SLOPE_LENGTH * 0.5f) - u * 0.3f, {6, 0.6f, SLOPE_LENGTH}, {-SLOPE_PITCH, 0, 0}));
        segments.push_back(Box("LAND", {0, end.y - 6, end.z + 4}, {6, 12, 8}));
        c.goalZ = end.z;
    } else {
        segments.push_back(Box(name.c_str(), {0, -6, STRETCH * 0.5f - 1}, {6, 12, STRETCH + 4}));
        c.goalZ = STRETCH;
    }
    return c;
}

std::vector<std::optional<double>> RunCourse(Configs::SPEED_TYPE kind) {
    engine::Engine engine;
    const Course course = MakeCourse(kind);
    engine::GameObject* level = LevelBuilder::Build(engine::JsonReader(course.level), "animals-table course", nullptr);
    (void)level;
    std::vector<PlayerController*> racers;
    for (int a = 0; a < Configs::ANIMAL_COUNT; ++a) {
        const auto type = static_cast<Configs::ANIMAL_TYPE>(a);
        PlayerController* racer = ModelTemplates::BuildRacer(std::string(Configs::Name(type)), false, {0, 0.02f, 0});
        engine::GameObject* model = engine::Resources::Instantiate("Prefabs/Models/" + Utils::GetModelName(type));
        racer->SetUpModelData({model ? model->transform() : nullptr});
        racers.push_back(racer);
    }
    engine.RunFor(SETTLE_TIME);
    for (PlayerController* r : racers) r->StartRace();
    const double start = engine::Time::GameTime();
    std::vector<std::optional<double>> times(racers.size());
    std::vector<bool> done(racers.size(), false);
    std::vector<glm::vec3> best(racers.size());
    std::vector<double> lastProgress(racers.size(), start);
    for (size_t i = 0; i < racers.size(); ++i) best[i] = racers[i]->transform()->Position();
    size_t remaining = racers.size();
    while (remaining > 0 && engine::Time::GameTime() - start < TIMEOUT) {
        engine.Frame();
        const double now = engine::Time::GameTime();
        for (size_t i = 0; i < racers.size(); ++i) {
            if (done[i]) continue;
            const glm::vec3 p = racers[i]->transform()->Position();
            if (p.z >= course.goalZ && p.y >= course.goalY) {
                times[i] = now - start;
                done[i] = true;
                --remaining;
                continue;
            }
            if (p.z > best[i].z + 0.05f || p.y > best[i].y + 0.05f) {
                best[i] = glm::max(best[i], p);
                lastProgress[i] = now;
            } else if (now - lastProgress[i] > STUCK_TIME) {
                done[i] = true;
                --remaining;
            }
        }
    }
    return times;
}

}  // namespace

const std::vector<Configs::SPEED_TYPE>& Kinds() {
    using S = Configs::SPEED_TYPE;
    static const std::vector<S> kinds = {S::LAND, S::WATER, S::SNOW, S::SAND, S::WOOD, S::CLIMB, S::CLIFF, S::SLOPE};
    return kinds;
}

std::vector<Row> Run() {
    std::vector<Row> rows;
    for (int a = 0; a < Configs::ANIMAL_COUNT; ++a) rows.push_back({static_cast<Configs::ANIMAL_TYPE>(a), {}});
    for (Configs::SPEED_TYPE kind : Kinds()) {
        auto times = RunCourse(kind);
        for (size_t i = 0; i < rows.size(); ++i) rows[i].times.push_back(times[i]);
    }
    return rows;
}

int Print(bool json) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    ModelTemplates::Register();
    const std::vector<Row> rows = Run();
    if (json) {
        nlohmann::json out;
        out["kinds"] = nlohmann::json::array();
        for (auto k : Kinds()) out["kinds"].push_back(std::string(Configs::Name(k)));
        out["animals"] = nlohmann::json::array();
        for (const Row& row : rows) {
            nlohmann::json times = nlohmann::json::object();
            for (size_t k = 0; k < Kinds().size(); ++k) {
                const std::string kind(Configs::Name(Kinds()[k]));
                if (row.times[k]) times[kind] = std::round(*row.times[k] * 100) / 100;
                else times[kind] = nullptr;
            }
            out["animals"].push_back({{"animal", std::string(Configs::Name(row.animal))}, {"times", times}});
        }
        std::printf("%s\n", out.dump().c_str());
        return 0;
    }
    std::printf("%-10s", "animal");
    for (auto k : Kinds()) std::printf("%9s", std::string(Configs::Name(k)).c_str());
    std::printf("\n");
    for (const Row& row : rows) {
        std::printf("%-10s", std::string(Configs::Name(row.animal)).c_str());
        for (const auto& t : row.times) {
            if (t) std::printf("%8.2fs", *t);
            else std::printf("%9s", "stuck");
        }
        std::printf("\n");
    }
    return 0;
}

}  // namespace AnimalsTable
