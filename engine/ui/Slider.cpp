/*
 * Keeps a value inside a range and mirrors it in the anchors of the fill and handle. Pointer input
 * becomes a fraction of the track, then a value through SetNormalizedValue and SetValue; Assign
 * does the clamping, rounding and redrawing for code and pointer alike. The visuals are updated
 * before OnValueChanged is raised, so listeners see a consistent slider.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Slider::SetRange(float minValue, float maxValue) {
    if (std::isnan(minValue) || std::isnan(maxValue)) {
        Log::Error("Slider '{}': range [{}, {}] is not a number; range kept", gameObject()->Name(), minValue, maxValue);
        return;
    }
    // Assign passes these limits to std::clamp, which requires the lower one not to exceed the
    // upper.
    if (minValue > maxValue) {
        Log::Error("Slider '{}': minimum {} is above maximum {}; using them swapped", gameObject()->Name(), minValue, maxValue);
        std::swap(minValue, maxValue);
    }
    _minValue = minValue;
    _maxValue = maxValue;
    // Reapplies the current value to the new limits, which can change it and so notify.
    SetValue(_value);
}

bool Slider::Assign(float value) {
    if (std::isnan(value)) {
        Log::Warning("Slider '{}': value is not a number; kept {}", gameObject()->Name(), _value);
        return false;
    }
    // With whole numbers in 0.5..3.5, an input of 9 clamps to 3.5, rounds to 4 and is then pulled
    // back to 3.
    value = std::clamp(value, _minValue, _maxValue);
    // Whole numbers round to the nearest integer inside the range; a range holding no integer
    // keeps the plain clamped value.
    if (wholeNumbers && std::ceil(_minValue) <= std::floor(_maxValue))
        value = std::clamp(std::round(value), std::ceil(_minValue), std::floor(_maxValue));
    const bool changed = value != _value;
    _value = value;
    // Runs even for an unchanged value, since a new range moves the same value to another
    // fraction.
    UpdateVisuals();
    return changed;
}

void Slider::SetValue(float value) {
    if (Assign(value)) OnValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) { Assign(value); }

float Slider::NormalizedValue() const {
    // An empty range has zero span and would otherwise divide by zero.
    const float span = _maxValue - _minValue;
    return span > 0 ? (_value - _minValue) / span : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    SetValue(_minValue + (_maxValue - _minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::Start() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 lo = fill->anchorMin, hi = fill->anchorMax;
        lo[axis] = reversed ? 1.0f - t : 0.0f;
        hi[axis] = reversed ? 1.0f : t;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 lo = handle->anchorMin, hi = handle->anchorMax;
        lo[axis] = hi[axis] = reversed ? 1.0f - t : t;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::SetFromPointer(const PointerEventData& data) {
    // Tested on drags as well as presses, so a slider made non-interactable mid-drag stops
    // following the pointer.
    if (!IsInteractable()) return;
    // The fill's parent (the fill area) is the track; without a fill, the slider itself.
    const RectTransform* track = nullptr;
    // The fill itself cannot serve as the track, because its own extent changes with the value.
    if (RectTransform* fill = fillRect.Get()) track = dynamic_cast<const RectTransform*>(fill->Parent());
    if (!track) track = dynamic_cast<const RectTransform*>(transform());
    const Canvas* canvas = Canvas::RootCanvasOf(transform());
    glm::vec2 local;
    if (!track || !canvas || !canvas->ScreenToLocal(track, data.position, local)) return;
    const Rect r = track->GetRect();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const int axis = horizontal ? 0 : 1;
    const float length = r.Size()[axis];
    if (length <= 0) return;
    // On a track spanning -200..200, a local 100 gives 0.75, or 0.25 when reversed. Points beyond
    // the ends are clamped by SetNormalizedValue.
    float t = (local[axis] - r.min[axis]) / length;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& data) { SetFromPointer(data); }

void Slider::OnDrag(const PointerEventData& data) { SetFromPointer(data); }

}  // namespace engine
