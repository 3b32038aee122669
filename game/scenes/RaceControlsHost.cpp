/*
 * Forwards the calls of the race controls to one race manager through an adapter that tests its
 * handle before every call. If the race is gone, or Of was given null, commands are dropped and
 * questions answer false or an empty list.
 */
#include "scenes/RaceControlsHost.h"

#include "race/RaceManager.h"

namespace {

class RaceManagerHost final : public IRaceControlsHost {
public:
    explicit RaceManagerHost(RaceManager* race) : _race(race) {}

    void StartRace() override { if (_race) _race->StartRace(); }
    void OnPlayerBoost() override { if (_race) _race->OnPlayerBoost(); }
    void SetUpBoost(int index) override { if (_race) _race->SetUpBoost(index); }
    void OnSkipTutZoo() override { if (_race) _race->OnSkipTutZoo(); }
    bool CheckNewPet(int position) override { return _race && _race->CheckNewPet(position); }
    std::vector<Configs::ANIMAL_TYPE> ListAnimal() const override {
        return _race ? _race->ListAnimal() : std::vector<Configs::ANIMAL_TYPE>{};
    }
    bool IsRacing() const override { return _race && _race->IsRacing(); }

private:
    // Does not own the race: the shared pointer from Of keeps only this adapter alive.
    engine::Ref<RaceManager> _race;
};

}  // namespace

namespace RaceControlsHost {
std::shared_ptr<IRaceControlsHost> Of(RaceManager* race) { return std::make_shared<RaceManagerHost>(race); }
}  // namespace RaceControlsHost
