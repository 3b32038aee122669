// One rig builder per figure, in design units (about a unit of height, facing +z, feet on y = 0).
// AnimalMeshes picks them by model name and fits the result to the collider.
#pragma once
#include "art/AnimalMeshesRig.h"

namespace AnimalCatalog {
AnimalRig Monkey();
AnimalRig Horse();
AnimalRig Fish();
AnimalRig Elephant();
AnimalRig Cheetah();
AnimalRig Eagle();
AnimalRig Rabbit();
AnimalRig Squirrel();
AnimalRig Wolf();
AnimalRig Camel();
AnimalRig Human();
AnimalRig Mascot();   // the round chick that cheers at the finish line
}  // namespace AnimalCatalog
