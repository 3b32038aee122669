/*
 * Spins one reel per animal and closes the screen on a timer, without asking the reels whether
 * they have landed. StartRolling starts the reels and a DelayEnd wait; a press leads to
 * ForceFinish, which replaces that wait with a shorter one. DelayEnd then raises the finished
 * event and starts the fade.
 */
#include "ui/StartView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "ui/AnimalPreview.h"
#include "ui/RandomRoller.h"
#include "ui/UIManager.h"

void StartView::Configure(const Settings& settings) { _settings = settings; }

void StartView::StartRolling(const std::vector<Configs::ANIMAL_TYPE>& listAnimal) {
    _isFinish = false;
    // A wait left from an earlier start would otherwise end this one too soon.
    StopAllRoutines();
    for (size_t i = 0; i < _settings._randomRoller.size(); ++i) {
        RandomRoller* roller = _settings._randomRoller[i].Get();
        if (!roller) continue;
        // Reels beyond the list are hidden: two animals leave the third column off.
        const bool active = i < listAnimal.size();
        roller->gameObject()->SetActive(active);
        if (active) roller->InitRoller(GetPreviewImg(listAnimal[i]), GetPreviewImg(RandomAnimal(listAnimal[i])));
    }
    // Three animals give 3 * 0.65 + 0.2 = 2.15 s.
    StartRoutine(DelayEnd(static_cast<float>(listAnimal.size()) * 0.65f + 0.2f));
}

Configs::ANIMAL_TYPE StartView::RandomAnimal(Configs::ANIMAL_TYPE exeption) {
    // Draws from the larger side of the excluded value, so at least five animals remain: 7 draws
    // from 0..6, 2 draws from 3..9.
    const int t = static_cast<int>(exeption);
    // A decoy picture only: drawn from the effects' stream, so the panel never moves the race's draws.
    const int value = t >= 5 ? engine::EffectRandom::Range(0, t) : engine::EffectRandom::Range(t + 1, Configs::ANIMAL_COUNT);
    return static_cast<Configs::ANIMAL_TYPE>(value);
}

std::shared_ptr<engine::Sprite> StartView::GetPreviewImg(Configs::ANIMAL_TYPE animal) { return AnimalPreview::Load(animal); }

engine::Routine StartView::DelayEnd(float delay) {
    co_await engine::WaitForSeconds(delay);
    // Set before the event, so listeners see IsFinish() true and a press during the fade does
    // nothing.
    _isFinish = true;
    if (UIManager* ui = UIManager::Instance()) ui->OnStartViewFinished.Invoke();
    OnClickHide(true);
}

void StartView::Update() {
    if (engine::Engine::Get().GetInput().PointerDownThisFrame()) ForceFinish();
}

void StartView::ForceFinish() {
    if (_isFinish) return;
    _isFinish = true;
    StopAllRoutines();
    for (auto& roller : _settings._randomRoller)
        if (roller && roller->gameObject()->activeSelf()) roller->ForceFinishRoll();
    // Started after StopAllRoutines, which would otherwise stop it as well.
    StartRoutine(DelayEnd(0.5f));
}

void StartView::OnClickHide(bool isFade) {
    // A hide requested while the popup animates is dropped, not kept for later.
    if (!IsAllowClick) return;
    if (isFade) OnFadeOut({});
    else OnHide({});
}
