/*
 * Numbers objects from 1 and clears the shared alive flag on destruction, which empties their
 * Refs.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
uint64_t g_nextId = 1;
}

Object::Object() : _id(g_nextId++), _alive(std::make_shared<bool>(true)) {}

Object::~Object() { *_alive = false; }

}  // namespace engine
