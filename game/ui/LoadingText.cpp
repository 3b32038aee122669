#include "ui/LoadingText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void LoadingText::Awake() { _text = engine::Ref<engine::Text>(GetComponent<engine::Text>()); }

void LoadingText::OnEnable() { StartRoutine(AnimateText()); }

engine::Routine LoadingText::AnimateText() {
    static const char* frames[] = {"加载中", "加载中.", "加载中..", "加载中..."};
    for (;;) {
        for (const char* f : frames) {
            if (_text) _text->text = f;
            co_await engine::WaitForSeconds(INTERVAL);
        }
    }
}
