// Static scenery drawn in fewer calls. A level is built of many small pieces (track segments, a
// finish arch, backdrop chunks) that share one material and never move; drawn one by one they
// cost a draw call each, and the draw calls are what a phone's GL driver runs out of first. A
// static batch joins the pieces of one material that lie in one cell of a grid into a single
// mesh, baked into the batch's own frame, and draws that instead: the pieces' own renderers are
// switched off. Cells keep the culling useful: a far part of the track still leaves the frame
// as a whole.
//
// The batch's mesh is deferred like its pieces' (see Mesh.h): it is made from theirs when first
// drawn, so an engine that never draws never makes it, and the pieces it made on the way are let
// go again (their recipes make them anew should the batch need remaking). Where a piece lies is
// given by the caller rather than read from its mesh, which building the batches would make.
//
// Only pieces that stay put and keep their look may be batched: moving a piece, changing its
// material or showing it again after batching is not seen. Pieces with a draw distance (small
// detail) stay on their own, since a cell's box reaches farther than any one of them.
#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class GameObject;
class MeshRenderer;
class Transform;

struct StaticPiece {
    MeshRenderer* renderer = nullptr;
    glm::vec3 where{0.0f};   // a point of the piece in the batches' parent's frame, metres
};

class StaticBatch {
public:
    // Joins the drawable pieces that share material, render queue and sorting order and whose
    // `where` falls in one cube of `cellSize` metres (cells centred on the parent's origin) into a
    // child "StaticBatch_<material>_<n>" of `parent`, in the order given (a piece's triangles keep
    // their order too). Groups of one piece are left as they are. Answers the batches made.
    // Throws std::invalid_argument for a cell size that is not positive and finite.
    static std::vector<GameObject*> Combine(const std::vector<StaticPiece>& pieces, Transform* parent, float cellSize);
};

}  // namespace engine
