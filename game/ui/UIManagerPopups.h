// The opening step every popup shares, used by UIManager's Show... operations.
#pragma once
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"

// Reuses the popup held in cache and instantiates the template at path only while the cache is
// empty. A null result means none could be made, so callers test it before use.
template <class T>
T* UIManager::PreparePopup(engine::Ref<T>& cache, const char* path) {
    if (!cache) {
        engine::GameObject* go = engine::Resources::Instantiate(path);
        if (!go) return nullptr;   // Resources logged which template is missing
        T* popup = go->GetComponent<T>();
        if (!popup) {
            engine::Log::Error("UIManager: template \"{}\" has no popup component of the expected kind", path);
            // Without this, a template lacking the component would leave an unused object behind
            // on each attempt.
            engine::Destroy(go);
            return nullptr;
        }
        go->transform()->SetParent(_settings._popup.Get(), false);
        cache = engine::Ref<T>(popup);
    }
    T* popup = cache.Get();
    popup->gameObject()->SetActive(true);
    // Runs on reused popups too, and before the caller's own setup, which it would otherwise wipe.
    popup->Reset();
    popup->transform()->SetAsLastSibling();
    return popup;
}
