// Forwarding of the race calls to the installed hooks, with the answers of an absent race.
#include "controls/RaceLink.h"

RaceLink::Hooks& RaceLink::Current() {
    static Hooks hooks;
    return hooks;
}

void RaceLink::StartRace() { if (auto& f = Current().startRace) f(); }
void RaceLink::OnPlayerBoost() { if (auto& f = Current().onPlayerBoost) f(); }
void RaceLink::SetUpBoost(int index) { if (auto& f = Current().setUpBoost) f(index); }
void RaceLink::OnSkipTutZoo() { if (auto& f = Current().onSkipTutZoo) f(); }
bool RaceLink::CheckNewPet(int position) { auto& f = Current().checkNewPet; return f ? f(position) : false; }
std::vector<Configs::ANIMAL_TYPE> RaceLink::ListAnimal() { auto& f = Current().listAnimal; return f ? f() : std::vector<Configs::ANIMAL_TYPE>{}; }
bool RaceLink::IsRacing() { auto& f = Current().isRacing; return f ? f() : false; }
