// Values that must stay in range: slider values (clamped, whole numbers, notified once per
// change, set by pressing on the track) and image fill amounts; native sizes of images.
#include "UiTestScene.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"

using namespace uitest;

namespace {

class ValueControlsTest : public UiTest {
protected:
    Slider* MakeSlider() {
        Image* track = MakeImage(nullptr, "Gauge", {0, 0}, {400, 40});
        auto* slider = track->gameObject()->AddComponent<Slider>();
        auto* area = GameObject::Create("FillArea", track->transform(), true);
        Rect(area)->Stretch();
        auto* fill = GameObject::Create("Fill", area->transform(), true);
        Rect(fill)->anchorMin = {0, 0};
        Rect(fill)->sizeDelta = {0, 0};
        slider->fillRect = Rect(fill);
        return slider;
    }
};

}  // namespace

TEST_F(ValueControlsTest, SliderValuesAreClampedRoundedAndNotifiedOncePerChange) {
    Slider* slider = MakeSlider();
    std::vector<float> seen;
    slider->OnValueChanged.Subscribe(this, [&](float v) { seen.push_back(v); });
    struct Row {
        float min, max;
        bool whole;
        float set, expected;
    };
    const Row rows[] = {
        {0, 1, false, 0.4f, 0.4f}, {0, 1, false, 1.5f, 1.0f}, {0, 1, false, -0.2f, 0.0f},
        {0, 10, true, 3.6f, 4.0f}, {0, 10, true, 11.0f, 10.0f}, {0, 10, true, -3.0f, 0.0f},
        {0.5f, 0.7f, true, 0.9f, 0.7f},   // no whole number in range: plain clamp
        {-5, 5, false, NAN, 0.0f},        // not a number: keeps the value it had (0 here)
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "[" << row.min << ", " << row.max << "] set " << row.set);
        slider->wholeNumbers = row.whole;
        slider->SetRange(row.min, row.max);
        slider->SetValueWithoutNotify(0);
        slider->SetValue(row.set);
        EXPECT_FLOAT_EQ(slider->Value(), row.expected);
    }

    slider->SetRange(0, 1);
    slider->wholeNumbers = false;
    slider->SetValueWithoutNotify(0);
    seen.clear();
    slider->SetValue(0.25f);
    slider->SetValue(0.25f);   // no change, no event
    slider->SetValue(7);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(slider->fillRect->Size().x, 100.0f);

    Log::StartCapture();
    slider->SetRange(1, 0);   // reversed in content: used the right way round, and said so
    EXPECT_EQ(slider->MinValue(), 0.0f);
    EXPECT_EQ(slider->MaxValue(), 1.0f);
    EXPECT_TRUE(Log::Contains("Slider 'Gauge': minimum 1 is above maximum 0"));
    Log::StopCapture();
}

TEST_F(ValueControlsTest, PressingAndDraggingOnTheTrackSetsTheValueWhileInteractable) {
    Slider* slider = MakeSlider();
    Down(Screen({100, 0}));   // three quarters along a 400-wide track
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    MoveTo(Screen({-150, 0}));
    EXPECT_FLOAT_EQ(slider->Value(), 0.125f);
    MoveTo(Screen({900, 0}));   // past the end: clamped
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    Up(Screen({900, 0}));

    slider->interactable = false;   // a gauge driven by code
    Click(Screen({-200, 0}));
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
}

TEST_F(ValueControlsTest, FillAmountsStayBetweenZeroAndOneAndNativeSizesComeFromThePicture) {
    Image* image = MakeImage(nullptr, "Progress", {0, 0}, {10, 10});
    image->type = ImageType::Filled;
    const std::pair<float, float> rows[] = {{0.3f, 0.3f}, {1.5f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}, {1.0f, 1.0f}};
    for (auto [set, expected] : rows) {
        image->SetFillAmount(set);
        EXPECT_FLOAT_EQ(image->FillAmount(), expected) << "set " << set;
    }

    image->SetNativeSize();   // no sprite yet: unchanged
    EXPECT_EQ(Rect(image)->Size(), glm::vec2(10, 10));
    image->sprite = Sprite::FromTexture(Texture::Create("Horse_0", 64, 32));
    Rect(image)->Stretch();   // native size holds whatever the anchors
    image->SetNativeSize();
    EXPECT_EQ(Rect(image)->Size(), glm::vec2(64, 32));
    image->preserveAspect = true;
    Rect(image)->SetSize({100, 100});
    const engine::Rect drawn = image->DrawnRect();
    EXPECT_EQ(drawn.Size(), glm::vec2(100, 50));

    auto* raw = GameObject::Create("Splash", canvas->transform(), true)->AddComponent<RawImage>();
    raw->texture = Texture::Create("cover", 200, 100);
    raw->uvRect = {0, 0, 0.5f, 1};
    raw->SetNativeSize();
    EXPECT_EQ(Rect(raw)->Size(), glm::vec2(100, 100));
}
