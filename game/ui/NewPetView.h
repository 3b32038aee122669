// The popup announcing a new spirit animal at its level: its model turns on a turntable (one turn
// every TURN_SECONDS), confetti bursts, "use now" takes it at once (it counts as used, so the list
// offers it later only for an ad) and starts its count-down. When opened after a race
// (isEnableInter) closing also requests an interstitial and starts the next level, which the end
// screen then leaves to this popup.
#pragma once
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "pets/PetData.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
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

    // Template-set.
    engine::Ref<engine::Image> _preview;           // a backdrop picture; not driven by code
    engine::Ref<engine::Transform> _modelParent;   // the turntable anchor
    std::vector<std::string> _model;               // model template paths, entry k - 1 for Index k
    engine::Ref<engine::ParticleSystem> _confeti;
    engine::Ref<engine::Text> _textName;

protected:
    void OnDisable() override;   // hidden: the turntable stops

private:
    void ClearModel();

    engine::Ref<engine::GameObject> _currentModel;
    engine::Tween _spin;
    PetData _data;
    bool _isEnableInter = false;
};
