// The popup announcing a new spirit animal at its level: its model turns on a turntable (one turn
// every TURN_SECONDS), first shown facing the turntable's camera: the turn begins only once the
// popup has popped in, so the long first frames of a popup (building it, its meshes, the level
// behind it) never turn the model away before the player sees it. Confetti bursts, "use now" takes it at once (it counts as used, so the list
// offers it later only for an ad) and starts its count-down. When opened after a race
// (isEnableInter) closing also requests an interstitial and starts the next level, which the end
// screen then leaves to this popup.
#pragma once
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"
#include "pets/PetData.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
class UiModelView;
}  // namespace engine

class NewPetView : public Popup {
public:
    static constexpr float TURN_SECONDS = 5.0f;   // one full turn of the turntable

    void SetInfo(const PetData& data, bool isEnableInter);
    void OnClickUseNow();
    void OnClose();
    const PetData& Data() const { return _data; }
    bool IsEnableInter() const { return _isEnableInter; }
    engine::GameObject* CurrentModel() const { return _currentModel.Get(); }
    bool IsTurning() const { return _spin.IsActive(); }

    // What the popup's template builds for it, handed over once (Configure) while it is built.
    struct Settings {
        engine::Ref<engine::Image> _preview;           // a backdrop picture; not driven by code
        engine::Ref<engine::Transform> _modelParent;   // the turntable anchor
        std::vector<std::string> _model;               // model template paths, entry k - 1 for Index k
        engine::Ref<engine::ParticleSystem> _confeti;
        engine::Ref<engine::Text> _textName;
        engine::Ref<engine::UiModelView> _modelView;   // draws the turntable; the model first faces its camera
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

protected:
    void Update() override;      // starts the turn once the pop-in is over
    void OnDisable() override;   // hidden: the turntable stops

private:
    void ClearModel();
    glm::quat FacingViewer() const;   // the model's local rotation that shows its face (+z) to the camera

    Settings _settings;
    engine::Ref<engine::GameObject> _currentModel;
    engine::Tween _spin;
    PetData _data;
    bool _isEnableInter = false;
    bool _spinPending = false;   // a model is on show and waits for the pop-in to end
};
