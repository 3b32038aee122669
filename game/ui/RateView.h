// The rating prompt: five stars; any rating sets "IsRated" so it never returns, five stars open
// the store page; closing without rating remembers the level for the next prompt.
#pragma once
#include <array>

#include "ui/Popup.h"

namespace engine {
class GameObject;
}

class RateView : public Popup {
public:
    void OnClickStars(int star);   // star 0..4
    void OnClickClose();
    void UpdateStars(int curStarIndex);
    void DirectStore();

    std::array<engine::Ref<engine::GameObject>, 5> _stars;   // template-set: the filled stars, index 0 = first
};
