// One ranking row of the end screen: a racer's flag and name. The human racer has no flag and is
// always shown as "你", centred where the flag would leave room.
#pragma once
#include <memory>
#include <string>

#include "core/TextKeys.h"
#include "engine/core/Component.h"

namespace engine {
class Text;
class Image;
struct Sprite;
}  // namespace engine

class PlayerRankInfo : public engine::Component {
public:
    static constexpr TextKey HUMAN_NAME = TextKeys::RACE_YOU;   // "你"
    static constexpr float NAME_OFFSET_WITH_FLAG = 40;   // UI units: the name's x beside the flag

    // `flag` null: the human's row ("你", no flag, name at x 0); otherwise `name` beside `flag`.
    void SetPlayerInfo(const std::string& name, std::shared_ptr<engine::Sprite> flag);

    bool WantsUpdate() const override { return false; }

    // What the podium row's template builds for it, handed over once (Configure).
    struct Settings {
        engine::Ref<engine::Text> _name;
        engine::Ref<engine::Image> _flag;
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

private:
    Settings _settings;
};
