// What the race camera must see: the centre of the human racer's collider, and whether solid
// track (ground, walls, cliffs, slopes, intact obstacles: the TRACK layer; water and triggers
// are not on it) lies between a camera position and that centre.
#pragma once
#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace RaceView {

// World centre (m) of the first collider on `racer`'s object; its position when it has none.
glm::vec3 RacerCentre(const engine::Transform& racer);
// True when the straight line from `camera` to `point` crosses solid track, including a camera
// inside a track piece (the line is cast from `point`, which lies in the open).
bool IsHidden(const glm::vec3& camera, const glm::vec3& point);

}  // namespace RaceView
