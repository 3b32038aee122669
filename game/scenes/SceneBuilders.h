// The builders of the three scenes (each in its own file).
#pragma once

namespace engine {
class Scene;
}

namespace SceneBuilders {
void BuildLoadScene(engine::Scene& scene);
void BuildMainScene(engine::Scene& scene);
void BuildZooScene(engine::Scene& scene);
}  // namespace SceneBuilders
