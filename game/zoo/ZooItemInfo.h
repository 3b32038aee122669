// One enclosure of the zoo: it owns the saved level and investment of one animal kind, shows the
// animal in its current skin (hidden while the enclosure is closed), and tells the zoo manager
// when the walker enters or leaves it. A closed enclosure says when it opens: its gate's sign
// reads "第 N 关开放" and a walker going in gets the same as a toast. Every derived value reads the saved keys afresh.
#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/Configs.h"
#include "engine/core/Component.h"

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
class Text;
}  // namespace engine

class ZooItemInfo : public engine::Component {
public:
    // Saved level; setting it writes the key, re-skins the animal, asks the zoo manager for the
    // level-up show and fires "Upgraded" on the animal, in that order.
    int CurrentLevel() const;
    void SetCurrentLevel(int level);
    bool IsMax() const;                  // level >= number of thresholds
    std::string GetLevel() const;        // "最高等级", else "等级 {level + 1}", in the player's language
    float GetProgress() const;           // 1 at the top level, else invested / threshold (0..<1)
    glm::vec3 MeshPos() const;           // world position of the animal's body
    int Invested() const;                // coins put toward the next level
    bool IsEnable() const { return _isEnable; }
    bool IsVisited() const { return _isVisted; }

    // Adds `value` coins; reaching the level's threshold levels up and drops any excess.
    void UpdateInvestment(int value);
    void UpdateMesh();                   // open: the current skin on the body; closed: body hidden
    bool CheckVisited() const;           // the saved IsVisited_{ANIMAL} flag

    bool WantsUpdate() const override { return false; }
    void Awake() override;               // open or closed, skin, badge, lock sign
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // What the zoo's builder gives the enclosure, handed over once (Configure) before it wakes.
    struct Settings {
        Configs::ANIMAL_TYPE AnimalType = Configs::ANIMAL_TYPE::MONKEY;
        std::string Name;                                // display name in the info panel (a text key)
        std::vector<int> _investedThreshold;             // entry L: coins that raise level L to L + 1
        engine::Ref<engine::MeshRenderer> _mesh;         // the animal's body
        engine::Ref<engine::Animator> _animator;         // receives "Upgraded"
        int _unlockedLevel = 1;                          // race level from which the enclosure is open
        engine::Ref<engine::GameObject> _iconNotify;     // the not-visited badge (optional)
        engine::Ref<engine::GameObject> _lockSign;       // the closed gate's sign (optional)
        engine::Ref<engine::Text> _textLockSign;         // its "第 N 关开放"
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

private:
    Settings _settings;
    bool _isEnable = false;     // race level >= _unlockedLevel
    bool _isVisted = false;
};
