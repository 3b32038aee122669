// The zoo scene: for now its overlay, which uncovers at the start, and the way back to the race.
#include "core/Configs.h"
#include "core/GameManager.h"
#include "core/SFXManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneUi.h"
#include "scenes/UiBuild.h"
#include "ui/UIManager.h"

namespace {
class ZooStarter : public engine::Component {
protected:
    void Start() override {
        if (UIManager* ui = UIManager::Instance()) ui->ShowSplash(false, {});
    }
};
}  // namespace

namespace SceneBuilders {

void BuildZooScene(engine::Scene&) {
    UIManager* ui = SceneUi::Build();
    engine::Transform* canvas = ui->transform();
    auto* hud = UiBuild::Stretch("ZooHud", canvas);
    hud->SetAsFirstSibling();
    UiBuild::Text("ZooTitle", hud, "动物园", 96, {0.2f, 0.35f, 0.2f, 1}, {800, 160}, {0, -200}, {0.5f, 1});
    UiBuild::Button("BtnBack", hud, "ZooManager.OnClickBack", [] {
        SFXManager::Play(Configs::SOUND_INDEX::BUTTON);
        if (GameManager* gm = GameManager::Instance()) gm->LoadScene(Configs::SCENE_INDEX::MAIN);
    }, {0.95f, 0.55f, 0.2f, 1}, {220, 140}, {160, -120}, {0, 1});
    engine::GameObject::Create("ZooStarter")->AddComponent<ZooStarter>();
}

}  // namespace SceneBuilders
