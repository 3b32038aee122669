// Builds a level from its JSON: every field is read and checked before anything is created, so a
// bad file leaves nothing half-built and its error names the file, the entry and the field.
#include "scenes/LevelBuilder.h"

#include "engine/anim/Animator.h"

#include "art/SceneryLooks.h"
#include "art/TerrainLooks.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include <glm/glm.hpp>

#include "content/LevelFile.h"
#include "core/Configs.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/StaticBatch.h"
#include "track/FinishLine.h"
#include "track/LevelData.h"
#include "track/Obstacle.h"
#include "track/ObstacleDebris.h"
#include "track/TerrainInfo.h"

namespace {

TerrainInfo* BuildSegment(const SegmentFields& s, const std::string& name, engine::Transform* root) {
    engine::GameObject* go = engine::GameObject::Create(name, root);
    go->transform()->SetLocalPosition(s.position);
    go->transform()->SetLocalEulerAngles(s.rotation);
    // Water is drawn see-through: only the other pieces hide a racer from the race camera.
    if (s.kind != Configs::SPEED_TYPE::WATER) go->layer = engine::Layers::TRACK;
    go->AddComponent<engine::BoxCollider>()->SetSize(s.size);
    TerrainInfo::Settings settings{._length = s.length, ._speedModifyer = s.kind};
    if (s.hasMark) {
        engine::GameObject* mark = engine::GameObject::Create(name + "_Top", root);
        mark->transform()->SetLocalPosition(s.mark);
        settings._teleportMark = mark->transform();
    }
    if (!s.audio.empty()) {
        auto* audio = go->AddComponent<engine::AudioSource>();
        audio->SetClip(engine::SoundSynth::Get(s.audio));
        audio->loop = true;
        settings._audio = audio;
    }
    return go->AddComponent<TerrainInfo>(std::move(settings));
}

void BuildObstacle(const ObstacleSpec& o, const std::string& name, engine::Transform* root) {
    engine::GameObject* go = engine::GameObject::Create(name, root);
    go->transform()->SetLocalPosition(o.position);
    go->layer = engine::Layers::TRACK;   // its collider goes off when it breaks; the debris is not track
    go->AddComponent<engine::BoxCollider>()->SetSize(o.size);
    go->AddComponent<Obstacle>(Obstacle::Settings{._listSuitableAnimal = o.suitable, ._isEnableSFX = o.sfx});
    ObstacleDebris::Settings debris;
    // Eight pieces, one per octant of the box: together they are the intact obstacle's look.
    const auto pieces = SceneryLooks::BuildObstacle(o.style == "stone" ? "stone" : "crate", o.size);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const SceneryLooks::DebrisPiece& piece = pieces[i];
        engine::GameObject* p = engine::GameObject::Create(name + "_Piece" + std::to_string(i), go->transform());
        p->transform()->SetLocalPosition(piece.center);
        auto* body = p->AddComponent<engine::Rigidbody>();
        body->SetKinematic(true);
        body->SetMass(0.5f);
        auto* collider = p->AddComponent<engine::BoxCollider>();
        collider->SetSize(piece.size * 0.96f);
        collider->SetEnabled(false);
        p->AddComponent<engine::MeshFilter>()->mesh = piece.part.mesh;
        p->AddComponent<engine::MeshRenderer>()->material = piece.part.material;
        debris._debris.emplace_back(body);
    }
    engine::GameObject* smoke = engine::GameObject::Create(name + "_Smoke", go->transform());
    auto* particles = smoke->AddComponent<engine::ParticleSystem>();
    particles->settings.looping = false;
    particles->settings.playOnAwake = false;
    particles->settings.duration = 0.5f;
    particles->settings.startLifetime = {0.5f, 0.9f};
    particles->settings.startSpeed = {0.5f, 1.5f};
    particles->settings.startSize = {0.3f, 0.6f};
    particles->settings.rateOverTime = 0;
    particles->settings.bursts.push_back({0, 16});
    particles->settings.shape = engine::ParticleShape::Sphere;
    particles->settings.radius = 0.4f;
    particles->settings.startColorA = particles->settings.startColorB = {0.85f, 0.85f, 0.85f, 0.8f};
    debris._smoke = particles;
    go->AddComponent<ObstacleDebris>(std::move(debris));
}

// The edge of a static batch's cell (m): about ten segments of track and two backdrop chunks,
// so the batches a frame draws are few while a stretch out of view still leaves as a whole.
constexpr float BATCH_CELL = 80.0f;

// Attaches `parts` to `owner` and notes each, with where it lies in the level's frame, for
// static batching.
void AttachStatic(engine::GameObject* owner, const std::vector<LookPart>& parts, const glm::mat4& toLevel,
                  std::vector<engine::StaticPiece>& pieces) {
    const std::vector<engine::GameObject*> made = TerrainLooks::AttachParts(owner, parts);
    const glm::mat4 ownerToLevel = toLevel * owner->transform()->LocalToWorldMatrix();
    for (size_t i = 0; i < made.size(); ++i)
        pieces.push_back({made[i]->GetComponent<engine::MeshRenderer>(), glm::vec3(ownerToLevel * glm::vec4(parts[i].anchor, 1.0f))});
}

// Ties EndBuild to scope exit, so the engine's build section is closed even when something throws
// halfway through a level.
struct BuildScope {
    BuildScope() { engine::Engine::Get().BeginBuild(); }
    ~BuildScope() { engine::Engine::Get().EndBuild(); }
};

// The record of a level file; a structural error names `source` as the file.
LevelSpec ReadLevel(const engine::JsonReader& json, const std::string& source) {
    try {
        return LevelSpec::Read(json);
    } catch (const engine::AssetError& e) {
        if (!e.File().empty()) throw;
        throw engine::AssetError(e.Path(), source, e.Field(), e.Message());
    }
}

std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // Thrown with the path, file and field blank because this helper knows just the disk name; the
    // callers catch it and fill in the names they want shown.
    if (!in) throw engine::AssetError("", "", "", "file not found");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

namespace LevelBuilder {

engine::GameObject* Build(const LevelSpec& level, engine::Transform* parent) {
    BuildScope scope;
    engine::GameObject* root = engine::GameObject::Create(level.map.empty() ? "Level" : "Level" + level.map, parent);
    LevelData::Settings data{._listAnimal = level.animals, ._rivalReactionRanges = level.rivalReactionRanges};
    // The track, the finish and the backdrop stand still and share their materials: batched.
    const glm::mat4 toLevel = glm::inverse(root->transform()->LocalToWorldMatrix());
    std::vector<engine::StaticPiece> scenery;
    for (size_t i = 0; i < level.segments.size(); ++i) {
        const SegmentFields& s = level.segments[i];
        TerrainInfo* terrain = BuildSegment(s, "Segment" + std::to_string(i) + "_" + std::string(Configs::Name(s.kind)), root->transform());
        AttachStatic(terrain->gameObject(), TerrainLooks::Build(s.kind, s.size), toLevel, scenery);
    }
    for (size_t i = 0; i < level.obstacles.size(); ++i)
        BuildObstacle(level.obstacles[i], "Obstacle" + std::to_string(i), root->transform());
    if (level.hasFinish) {
        TerrainInfo* finish = BuildSegment(level.finish, "FinishLine", root->transform());
        auto* collider = finish->GetComponent<engine::BoxCollider>();
        collider->SetTrigger(true);
        AttachStatic(finish->gameObject(), SceneryLooks::BuildFinishLine(level.finish.size), toLevel, scenery);
        FinishLine::Settings line;
        engine::GameObject* mascot = SceneryLooks::CreateMascot(finish->transform());
        mascot->transform()->SetLocalPosition(SceneryLooks::MascotPosition(level.finish.size));
        line._mascot = mascot->GetComponent<engine::Animator>();
        engine::GameObject* confetti = engine::GameObject::Create("Confetti", finish->transform());
        confetti->transform()->SetLocalPosition({0, level.finish.size.y, 0});
        auto* particles = confetti->AddComponent<engine::ParticleSystem>();
        SceneryLooks::ConfigureConfetti(*particles);
        line._confeti = particles;
        finish->gameObject()->AddComponent<FinishLine>(std::move(line));
        data._finishLine = finish;
        // Distant hills, trees and clouds along the whole track.
        engine::GameObject* backdrop = engine::GameObject::Create("Backdrop", root->transform());
        AttachStatic(backdrop, SceneryLooks::BuildBackdrop(level.finish.position.z + 20.0f), toLevel, scenery);
    }
    // An engine that never draws (the sim) has no use for batches.
    if (engine::Engine::Get().Presented()) engine::StaticBatch::Combine(scenery, root->transform(), BATCH_CELL);
    root->AddComponent<LevelData>(std::move(data));
    return root;
}

engine::GameObject* Build(const engine::JsonReader& json, const std::string& source, engine::Transform* parent) {
    return Build(ReadLevel(json, source), parent);
}

// Unlike the registered template, this route does not apply LevelSpec::Check, so a level that
// breaks the map rules but is well formed still builds. An AssetError ends here as a log entry and
// a null result.
engine::GameObject* BuildFromFile(const std::string& file, engine::Transform* parent) {
    try {
        engine::JsonReader json = engine::JsonReader::Parse(ReadText(file));
        return Build(json, file, parent);
    } catch (const engine::AssetError& e) {
        engine::Log::Error("{}", engine::AssetError(e.Path(), file, e.Field(), e.Message()).what());
    }
    return nullptr;
}

void Register() {
    engine::Resources::RegisterTemplatePrefix("Prefabs/Levels/", [](const std::string& path, engine::Transform* parent) {
        const std::string id = path.substr(std::string("Prefabs/Levels/").size());
        const std::string relative = "levels/" + id + ".json";
        const std::string file = engine::Resources::Root() + "/" + relative;
        try {
            const LevelSpec level = ReadLevel(engine::JsonReader::Parse(ReadText(file)), relative);
            // A map of the game keeps the map rules too (the same ones check-content applies):
            // a map that breaks them would block or strand racers, so it is refused whole.
            int number = 0;
            if (std::sscanf(id.c_str(), "Level%d", &number) == 1) {
                const std::vector<FieldProblem> problems = LevelSpec::Check(level, number);
                if (!problems.empty()) {
                    std::string message = problems[0].message;
                    if (problems.size() > 1)
                        message += " (and " + std::to_string(problems.size() - 1) + " more; `wildlane check-content` lists them)";
                    throw engine::AssetError(path, relative, problems[0].field, message);
                }
            }
            return Build(level, parent);
        } catch (const engine::AssetError& e) {
            throw engine::AssetError(path, relative, e.Field(), e.Message());
        }
    });
}

}  // namespace LevelBuilder
