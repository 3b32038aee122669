// One named state of an Animator: an optional clip length, whether the clip loops, and timed
// callbacks ("clip events") that fire as the state's time passes given points. States are authored
// by template code through Animator::AddState and never change shape while the game runs.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AnimatorClipEvent {
    float time = 0;                  // seconds into the clip (repeats every loop of a looping state)
    std::function<void()> callback;
};

struct AnimatorState {
    std::string name;
    float length = 0;                // clip length in seconds; 0 = a pose without a timed clip
    bool loop = true;
    std::vector<AnimatorClipEvent> events;   // in the order they were added
};

}  // namespace engine
