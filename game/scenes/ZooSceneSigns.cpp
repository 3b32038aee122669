// Signs in the park: world-space labels that stand on an enclosure and turn to the camera.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuild.h"
#include "scenes/ZooSceneParts.h"
#include "zoo/FacesCamera.h"
#include "zoo/ZooItemInfo.h"

namespace ZooSceneParts {

namespace {
constexpr float SIGN_HEIGHT = 0.42f;   // world units over the ground: above the gate's sign board
constexpr float SIGN_SCALE = 0.0014f;  // world units per canvas unit: the sign is about 0.78 x 0.18
}  // namespace

void BuildLockSign(engine::Transform* enclosure, ZooItemInfo::Settings& settings) {
    engine::GameObject* go = engine::GameObject::Create("LockSign", enclosure, true);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::CanvasRenderMode::WorldSpace;
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->sizeDelta = {560, 130};
    rt->SetLocalScale(glm::vec3(SIGN_SCALE));
    // Over the gate, a little out on the path so the fence never cuts through it.
    rt->SetLocalPosition({0, SIGN_HEIGHT, -(HALF_SIZE + 0.05f)});
    engine::Image* plate = UiBuild::Image("Plate", rt, {1, 1, 1, 1}, {560, 130}, {0, 0}, {0.5f, 0.5f}, UiBuild::Art("toast_bg"));
    plate->raycastTarget = false;
    UiBuild::Icon("Lock", rt, "icon_lock", {100, 100}, {-212, 4});
    settings._textLockSign = engine::Ref<engine::Text>(UiBuild::Caption("Text", rt, "", 50, {430, 110}, {55, 0}));
    go->AddComponent<FacesCamera>();
    go->SetActive(false);   // the enclosure shows it while closed
    settings._lockSign = engine::Ref<engine::GameObject>(go);
}

}  // namespace ZooSceneParts
