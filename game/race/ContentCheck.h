// `wildlane check-content`: validates every asset the game loads (level maps, animal models,
// bot data, the unlock table, the racer template, the remote-configuration declarations, the zoo,
// the spirit-animal catalogue)
// against the rules the loaders and the race rely on. Every problem is one line
// "<file>: <field>: <problem>"; the command prints them and exits 1, or prints a summary and
// exits 0.
#pragma once
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class ContentCheck {
public:
    // `root`: the assets folder (Resources::Root() for the command).
    explicit ContentCheck(std::string root);

    // Runs every check; the problems in the order found (empty when the content is sound).
    std::vector<std::string> Run();

private:
    // A file below the root parsed, or null after recording why ("missing", "cannot read JSON").
    nlohmann::json Load(const std::string& relative);
    void Problem(const std::string& relative, const std::string& field, const std::string& text);
    std::string ShownPath(const std::string& relative) const;   // the file as printed

    void CheckModels();
    bool CheckModel(const std::string& name, const char* animal, nlohmann::json& out);
    void CheckClips(const std::string& rel, const std::string& field, const nlohmann::json& audio);
    void CheckBotData();
    void CheckUnlocks();
    void CheckRacer();
    void CheckCurve(const std::string& rel, const std::string& field, const nlohmann::json& curve);
    void CheckRemoteConfig();
    void CheckZoo();   // after the levels: the enclosures open where the maps first offer each animal
    // The spirit-animal catalogue lives in ContentCheckPets.cpp.
    void CheckPets();
    // Levels live in ContentCheckLevels.cpp.
    void CheckLevels();
    void CheckLevel(int number, const std::string& rel, const nlohmann::json& level, std::set<std::string>& found,
                    double& waterLength);

    std::string _root;
    std::vector<std::string> _problems;
    nlohmann::json _stats;     // ANIMAL name -> model stats, when every model loaded
    nlohmann::json _unlocks;   // the unlock table, when it loaded
};
