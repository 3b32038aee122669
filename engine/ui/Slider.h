// A value between a minimum and a maximum, shown by a fill rectangle (and an optional handle)
// stretched along the slider, set by code (a gauge driven by a tween) or by pressing and dragging.
// The value is always clamped to the range and, with `wholeNumbers`, rounded; OnValueChanged
// is raised once per actual change with the new value.
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public PointerDownHandler, public BeginDragHandler, public DragHandler {
public:
    Ref<RectTransform> fillRect;      // its anchors span from the start to the value
    Ref<RectTransform> handleRect;    // optional; anchored at the value
    SliderDirection direction = SliderDirection::LeftToRight;
    bool wholeNumbers = false;
    Event<float> OnValueChanged;

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    // A reversed range is a content mistake: it is logged and used the right way round.
    void SetRange(float minValue, float maxValue);
    float Value() const { return _value; }
    void SetValue(float value);                 // clamps, rounds, updates the visuals, notifies
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;              // 0..1 over the range (0 for an empty range)
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData&) override {}
    void OnDrag(const PointerEventData& data) override;
    void Start() override;                      // lays the fill out for the initial value

private:
    bool Assign(float value);                   // true when the value changed
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& data);

    float _minValue = 0;
    float _maxValue = 1;
    float _value = 0;                           // always within [_minValue, _maxValue]
};

}  // namespace engine
