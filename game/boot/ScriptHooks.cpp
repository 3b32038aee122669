#include "boot/ScriptHooks.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <string>

#include "controls/PlayerAutopilot.h"
#include "controls/PlayerInput.h"
#include "core/GameManager.h"
#include "boot/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiControls.h"
#include "race/RaceManager.h"
#include "racer/PlayerController.h"
#include "ui/EndView.h"
#include "ui/LoadErrorView.h"
#include "ui/NewPetView.h"
#include "ui/PetView.h"
#include "ui/RateView.h"
#include "ui/ConnectionView.h"
#include "ui/RewardView.h"
#include "ui/StartView.h"
#include "ui/SplashScreen.h"
#include "ui/UIManager.h"

namespace {

// The cached popup of that name, or null when it was never opened in this scene.
Popup* FindPopup(UIManager* ui, const std::string& name) {
    if (name == "SettingView") return ui->SettingView.Get();
    if (name == "StartView") return ui->StartView.Get();
    if (name == "EndView") return ui->EndView.Get();
    if (name == "RateView") return ui->RateView.Get();
    if (name == "ConnectionView") return ui->ConnectionView.Get();
    if (name == "PetView") return ui->PetView.Get();
    if (name == "RewardView") return ui->RewardView.Get();
    if (name == "NewPetView") return ui->NewPetView.Get();
    if (name == "LoadErrorView") return ui->LoadErrorView.Get();
    throw std::runtime_error("unknown popup \"" + name +
                             "\" (expected SettingView, StartView, EndView, RateView, ConnectionView, PetView, RewardView, NewPetView, LoadErrorView)");
}

bool IsOpen(const Popup* popup) { return popup && popup->gameObject()->activeInHierarchy() && popup->IsAllowClick; }

const std::vector<std::string> POPUPS = {"SettingView", "StartView", "EndView", "RateView", "ConnectionView", "PetView", "RewardView", "NewPetView", "LoadErrorView"};

}  // namespace

namespace ScriptHooks {

void Register() {
    // Types into a text field the way the keyboard does: the field takes the keyboard, loses what
    // it held, and the text arrives as typed input on the next frame. TEXT is the rest of the line
    // (words joined by one space).
    ScriptRunner::RegisterCommand(
        "type",
        [](const std::vector<std::string>& args) { return args.size() >= 2 ? std::string() : std::string("expected \"type NAME TEXT\""); },
        [](const std::vector<std::string>& args, std::string& error) {
            engine::GameObject* control = engine::UiControls::Find(args[0]);
            auto* field = control ? control->GetComponent<engine::InputField>() : nullptr;
            if (!field) {
                error = control ? "\"" + args[0] + "\" is not a text field" : "no text field \"" + args[0] + "\" on screen";
                return false;
            }
            std::string text = args[1];
            for (size_t i = 2; i < args.size(); ++i) text += " " + args[i];
            field->SetFocus(true);
            field->SetText("");
            engine::Engine::Get().GetInput().QueueText(text);
            return true;
        });
    // The start button can be tapped: the start screen has ended and the button shows. A level
    // that could not be loaded will never be startable: the wait fails at once, saying why.
    ScriptRunner::RegisterCondition("startable", 0, {}, [](const std::vector<std::string>&) {
        // (Not while a tap is under way: it may be the tap that goes on from the failure.)
        RaceManager* race = RaceManager::Instance();
        if (race && race->LoadFailure() && !engine::EventSystem::Current().TapUnderWay())
            throw std::runtime_error(fmt::format("level {} could not be loaded: {}", race->LoadFailure()->level, race->LoadFailure()->Describe()));
        UIManager* ui = UIManager::Instance();
        if (!ui || (ui->StartView && ui->StartView->gameObject()->activeInHierarchy())) return false;
        if (ui->SplashScreenRef() && ui->SplashScreenRef()->IsShowing()) return false;
        GameManager* gm = GameManager::Instance();
        if (gm && gm->IsLoadingScene()) return false;
        return engine::UiControls::Find("BtnStart") != nullptr;
    });
    ScriptRunner::RegisterCondition("racing", 0, {}, [](const std::vector<std::string>&) {
        RaceManager* race = RaceManager::Instance();
        return race && race->IsRacing();
    });
    // The human racer has finished: the end screen is open.
    ScriptRunner::RegisterCondition("finished", 0, {}, [](const std::vector<std::string>&) {
        UIManager* ui = UIManager::Instance();
        return ui && IsOpen(ui->EndView.Get());
    });
    ScriptRunner::RegisterCondition("popup", 1, ScriptArgs::OneOf(POPUPS, "popup NAME"), [](const std::vector<std::string>& args) {
        UIManager* ui = UIManager::Instance();
        if (!ui) return false;
        return IsOpen(FindPopup(ui, args[0]));
    });
    // The level N is loaded in the main scene.
    ScriptRunner::RegisterCondition("level", 1, ScriptArgs::Integer("level N"), [](const std::vector<std::string>& args) {
        int n = 0;
        const auto [end, ec] = std::from_chars(args[0].data(), args[0].data() + args[0].size(), n);
        if (ec != std::errc() || end != args[0].data() + args[0].size()) throw std::runtime_error("level: \"" + args[0] + "\" is not a number");
        GameManager* gm = GameManager::Instance();
        return gm && !gm->IsLoadingScene() && gm->Level == n;
    });
    // The player's racer is now animal slot N (0-2, the level's animals in button order): a
    // switch has landed the moment the racer takes the new animal, before its smoke clears.
    ScriptRunner::RegisterCondition("animal", 1, ScriptArgs::OneOf({"0", "1", "2"}, "animal 0|1|2"), [](const std::vector<std::string>& args) {
        PlayerInput* input = PlayerInput::Instance();
        const PlayerController* racer = input ? input->Controller() : nullptr;
        return racer && racer->CurrentModelIndex() == args[0][0] - '0';
    });
    // A control of that name is on screen (active and visible; it may still be covered).
    ScriptRunner::RegisterCondition("visible", 1, {}, [](const std::vector<std::string>& args) {
        return engine::UiControls::Find(args[0]) != nullptr;
    });

    // "autopilot on [SECONDS]": the reaction is the sim's (0.3 s) unless given, 0..10 s.
    ScriptRunner::RegisterCommand(
        "autopilot",
        [](const std::vector<std::string>& args) -> std::string {
            const std::string usage = "expected \"autopilot on [SECONDS]\" (SECONDS 0..10) or \"autopilot off\"";
            if (args.size() == 1 && (args[0] == "on" || args[0] == "off")) return {};
            if (args.size() != 2 || args[0] != "on") return usage;
            double seconds = 0;   // the scripts' own number reader: the web build's libc++ has no float from_chars
            if (!ScriptRunner::ParseSeconds(args[1], seconds) || seconds > AutopilotReaction::MAX_SECONDS)
                return usage + ", got \"" + args[1] + "\"";
            return {};
        },
        [](const std::vector<std::string>& args, std::string& error) {
            (void)error;
            PlayerAutopilot::Enabled = args[0] == "on";
            double seconds = AutopilotReaction::DEFAULT_SECONDS;
            if (args.size() == 2) ScriptRunner::ParseSeconds(args[1], seconds);   // checked above
            if (PlayerAutopilot::Enabled) PlayerAutopilot::ReactionSeconds = seconds;
            return true;
        });
}

}  // namespace ScriptHooks
