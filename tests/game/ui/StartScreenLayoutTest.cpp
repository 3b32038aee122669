// The start screen as a player sees it at level 4 (start button, boost offers, zoo, spirits and
// settings): no two controls overlap, their labels included, and the three racers waiting on the
// line are not hidden behind them, in both languages, on a 540 x 960 screen and on a taller
// 9:19.5 phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../GameTestScene.h"
#include "core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiControls.h"
#include "race/RaceManager.h"
#include "racer/PlayerController.h"

namespace {

struct Box {
    glm::vec2 lo{1e9f}, hi{-1e9f};
    void Add(glm::vec2 p) { lo = glm::min(lo, p), hi = glm::max(hi, p); }
    float Area() const { return std::max(0.0f, hi.x - lo.x) * std::max(0.0f, hi.y - lo.y); }
    Box Intersect(const Box& o) const { return {glm::max(lo, o.lo), glm::min(hi, o.hi)}; }
};

// What a control draws on screen: its own rectangle and those of every graphic shown under it
// (the label of a round button hangs below it).
Box DrawnBox(engine::GameObject* control) {
    Box box;
    auto add = [&box](const engine::RectTransform* rect) {
        const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(rect);
        const engine::Rect r = rect->GetRect();
        for (glm::vec2 corner : {r.min, r.max, glm::vec2(r.min.x, r.max.y), glm::vec2(r.max.x, r.min.y)}) box.Add(canvas->LocalToScreen(rect, corner));
    };
    add(static_cast<const engine::RectTransform*>(control->transform()));
    for (engine::Graphic* g : control->GetComponentsInChildren<engine::Graphic>())
        if (g->gameObject()->activeInHierarchy()) add(g->rectTransform());
    return box;
}

Box RacerBox(PlayerController* racer, glm::ivec2 screen) {
    Box box;
    for (engine::MeshRenderer* m : racer->gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!m->visible) continue;
        const engine::Bounds b = m->WorldBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y, corner & 4 ? b.max.z : b.min.z};
            box.Add(glm::vec2(engine::Camera::Main()->WorldToScreenPoint(p, screen)));
        }
    }
    return box;
}

}  // namespace

TEST(StartScreenLayout, ControlsDoNotOverlapAndTheRacersShowOnEveryPhoneShapeInEveryLanguage) {
    const char* controls[] = {"BtnStart", "BtnBoost0", "BtnBoost1", "BtnBoost2", "BtnZoo", "BtnPet", "BtnSetting"};
    const glm::ivec2 screens[] = {{540, 960}, {540, 1170}};   // 9:16 and 9:19.5
    for (const glm::ivec2 screen : screens) {
        GameTestScene game(false);
        game.Platform().screenSize = screen;
        // Level 4: boost offers and the zoo button show; the start screen, not the zoo tutorial.
        ASSERT_TRUE(game.BootToMainAndLiftSplash({.level = 4, .keys = {Configs::ENABLED_ZOO, Configs::IS_SHOW_TUT_ZOO_1}}));
        ASSERT_TRUE(game.engine.RunUntil([] { return engine::UiControls::Find("BtnStart") != nullptr; }, 20));
        game.engine.RunFor(1.0);   // the boost offers have faded in
        for (const char* language : Strings::LANGUAGES) {
            Strings::SetLanguage(language);
            game.engine.Frame();
            const std::string where = std::to_string(screen.x) + "x" + std::to_string(screen.y) + " " + language;
            std::vector<std::pair<std::string, Box>> boxes;
            for (const char* name : controls) {
                engine::GameObject* control = engine::UiControls::Find(name);
                ASSERT_NE(control, nullptr) << where << ": " << name << " is not on screen";
                const Box box = DrawnBox(control);
                EXPECT_GE(box.lo.x, 0) << where << ": " << name;
                EXPECT_LE(box.hi.x, screen.x) << where << ": " << name;
                boxes.emplace_back(name, box);
            }
            for (size_t i = 0; i < boxes.size(); ++i)
                for (size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_LE(boxes[i].second.Intersect(boxes[j].second).Area(), 1.0f)
                        << where << ": " << boxes[i].first << " overlaps " << boxes[j].first;
            RaceManager* race = RaceManager::Instance();
            ASSERT_NE(race, nullptr);
            for (int r = 0; r < RaceManager::RACER_COUNT; ++r) {
                const Box racer = RacerBox(race->GetSettings()._playerController[static_cast<size_t>(r)].Get(), screen);
                ASSERT_GT(racer.Area(), 0) << where << ": racer " << r << " shows no model";
                for (const auto& [name, box] : boxes)
                    EXPECT_LE(racer.Intersect(box).Area(), racer.Area() * 0.05f) << where << ": racer " << r << " is hidden behind " << name;
            }
        }
        Strings::SetLanguage(Strings::DEFAULT_LANGUAGE);
    }
}
