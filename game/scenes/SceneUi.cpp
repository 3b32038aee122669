#include "scenes/SceneUi.h"

#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuild.h"
#include "ui/LoadingText.h"
#include "ui/SplashScreen.h"
#include "ui/UIManager.h"

namespace SceneUi {

namespace {
SplashScreen* BuildSplash(engine::Transform* canvas) {
    auto* root = UiBuild::Stretch("Splash", canvas);
    auto* splash = root->gameObject()->AddComponent<SplashScreen>();
    auto* image = UiBuild::Stretch("SplashImage", root)->gameObject()->AddComponent<engine::RawImage>();
    image->color = {0.36f, 0.78f, 0.98f, 1};
    auto material = std::make_shared<engine::Material>("SplashWipe");
    image->material = material;
    auto* group = UiBuild::Stretch("CombineGroup", root);
    engine::Image* bg = UiBuild::Image("Bg", group, {1, 1, 1, 0.0f}, {1080, 1920});
    bg->raycastTarget = false;
    engine::Image* animal = UiBuild::Image("AnimalPreview", group, {1, 1, 1, 1}, {520, 520}, {0, 120});
    animal->raycastTarget = false;
    engine::Image* logo = UiBuild::Image("Logo", group, {1, 0.84f, 0.2f, 1}, {640, 220}, {0, 620});
    logo->raycastTarget = false;
    UiBuild::Text("Title", logo->rectTransform(), "Wildlane", 110, {1, 1, 1, 1}, {640, 220});
    engine::Text* loading = UiBuild::Text("LoadingText", group, "加载中", 64, {1, 1, 1, 1}, {600, 100}, {0, -620});
    loading->gameObject()->AddComponent<LoadingText>();
    splash->_splashImage = engine::Ref<engine::RawImage>(image);
    splash->_splashMaterial = material;
    splash->_combineGroup = engine::Ref<engine::GameObject>(group->gameObject());
    splash->_animalPreview = engine::Ref<engine::Image>(animal);
    splash->_bgImage = engine::Ref<engine::Image>(bg);
    splash->_logo = engine::Ref<engine::Image>(logo);
    splash->_splashInfo = {SplashInfo{}, SplashInfo{}, SplashInfo{}};   // looks: filled by the art at start-up
    return splash;
}
}  // namespace

UIManager* Build() {
    engine::Canvas* canvas = UiBuild::ScreenCanvas("Canvas", 10);
    engine::Transform* root = canvas->transform();
    auto* ui = canvas->gameObject()->AddComponent<UIManager>();
    auto* popups = UiBuild::Stretch("Popups", root);
    auto* overlay = UiBuild::Stretch("Overlay", root);
    ui->_popup = engine::Ref<engine::Transform>(popups);
    ui->_overLay = engine::Ref<engine::Transform>(overlay);
    ui->_splashScreen = engine::Ref<SplashScreen>(BuildSplash(root));
    return ui;
}

}  // namespace SceneUi
