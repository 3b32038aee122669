// A text field takes the keyboard when tapped, appends typed text up to its limit (whole
// characters, Chinese ones too), edits with Backspace, submits with Return and gives the keyboard
// back; one field has it at a time.
#include <string>

#include "UiTestScene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {
class InputFieldTest : public UiTest {
protected:
    InputField* MakeField(const std::string& name, glm::vec2 center) {
        Image* face = MakeImage(nullptr, name, center, {300, 100});
        auto* field = face->gameObject()->AddComponent<InputField>();
        field->targetGraphic = face;
        auto* text = GameObject::Create("Text", face->transform(), true)->AddComponent<Text>();
        field->textComponent = text;
        return field;
    }
    void Type(const std::string& text) {
        engine.GetInput().QueueText(text);
        engine.Frame();
    }
    void Key(const std::string& key) {
        engine.GetInput().QueueKey({key, true});
        engine.Frame();
    }
};
}  // namespace

TEST_F(InputFieldTest, ATapGivesTheKeyboardAndTypingEditsTheText) {
    InputField* field = MakeField("Field", {0, 0});
    std::string submitted = "none";
    field->OnSubmit.Subscribe(this, [&](const std::string& text) { submitted = text; });
    Type("12");
    EXPECT_EQ(field->TextValue(), "") << "no keyboard before the tap";

    Click(Screen({0, 0}));
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(Platform().textInput);
    EXPECT_EQ(field->targetGraphic->color, field->focusedColor);
    Type("-5");
    Type("等级");
    EXPECT_EQ(field->TextValue(), "-5等级");
    Key("Backspace");   // a whole character, not a byte of it
    EXPECT_EQ(field->TextValue(), "-5等");
    Type("\t\x7f" "a");  // control characters are not text
    EXPECT_EQ(field->TextValue(), "-5等a");
    Key("Return");
    EXPECT_EQ(submitted, "-5等a");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Platform().textInput);
    EXPECT_EQ(field->targetGraphic->color, glm::vec4(1));
    Type("z");
    EXPECT_EQ(field->TextValue(), "-5等a");
}

TEST_F(InputFieldTest, TheLimitCountsCharactersAndOneFieldHasTheKeyboardAtATime) {
    InputField* a = MakeField("A", {0, 300});
    InputField* b = MakeField("B", {0, -300});
    a->characterLimit = 3;
    a->SetFocus(true);
    Type("一二三四");
    EXPECT_EQ(a->TextValue(), "一二三");
    EXPECT_EQ(InputField::CodePoints(a->TextValue()), 3u);

    Click(Screen({0, -300}));
    EXPECT_FALSE(a->IsFocused());
    EXPECT_TRUE(b->IsFocused());
    Type("x");
    EXPECT_EQ(a->TextValue(), "一二三");
    EXPECT_EQ(b->TextValue(), "x");
    b->gameObject()->SetActive(false);   // a hidden field gives the keyboard back
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_FALSE(Platform().textInput);
}
