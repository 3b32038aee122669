// The popup announcing a new spirit animal: shows its name; "use now" takes it, closing leaves
// it. When opened after a race (isEnableInter) closing also requests an interstitial and starts
// the next level, which the end screen then leaves to this popup.
#pragma once
#include "pets/PetData.h"
#include "ui/Popup.h"

namespace engine {
class Text;
}

class NewPetView : public Popup {
public:
    void SetInfo(const PetData& data, bool isEnableInter);
    void OnClickUseNow();
    void OnClose();
    const PetData& Data() const { return _data; }

    engine::Ref<engine::Text> _textName;   // template-set

private:
    PetData _data;
    bool _isEnableInter = false;
};
