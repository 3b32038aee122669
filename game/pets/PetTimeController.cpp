#include "pets/PetTimeController.h"

#include "core/GameManager.h"
#include "core/IScreens.h"
#include "core/Strings.h"
#include "core/UserData.h"

void PetTimeController::Configure(const Settings& settings) { _settings = settings; }

GameManager* PetTimeController::Manager() const {
    if (GameManager* gm = _settings._gameManager.Get()) return gm;
    return GameManager::Instance();
}

void PetTimeController::OnEnable() { SetPetTime(UserData::CachePetTime()); }

void PetTimeController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) UserData::SetCachePetTime(_petTime);
}

void PetTimeController::OnApplicationQuit() { UserData::SetCachePetTime(_petTime); }

void PetTimeController::SetPetTime(int time) {
    StopAllRoutines();
    UserData::SetCachePetTime(time);
    if (UserData::CurrentPet() != 0) {
        _petTime = time;
        if (time <= 0) {
            // A saved spirit animal with no time left, or a remote duration of 0.
            UserData::SetCurrentPet(0);
            return;
        }
        StartRoutine(CountDownTime());
        return;
    }
    _petTime = 0;
    UserData::SetCachePetTime(0);
}

// The first second goes at once, so a grant of N seconds reads N - 1 right after it starts and
// the spirit animal ends one second after the time shows 0.
engine::Routine PetTimeController::CountDownTime() {
    while (true) {
        _petTime -= 1;
        if (GameManager* gm = Manager()) gm->EmitEvent(Configs::EVEN_TYPE::PET_TIME_CHANGED);
        co_await engine::WaitForSeconds(1);
        if (_petTime <= 0) {
            UserData::SetCurrentPet(0);
            if (IScreens* screens = IScreens::Find()) screens->ShowToast(Strings::Get(TIME_OUT_TOAST));
            co_return;
        }
    }
}
