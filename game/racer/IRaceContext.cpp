/*
 * Finds the running race's context through the engine's interface search.
 */
#include "racer/IRaceContext.h"

#include "engine/core/FindInterface.h"

IRaceContext* IRaceContext::Find() { return engine::FindInterface<IRaceContext>(true); }
