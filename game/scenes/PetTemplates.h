// The spirit companions "Prefabs/Pets/Pet_{k}": the look of spirit animal k from the catalogue
// ("Prefabs/PetLooks/<Model>") with the hover (PetController) on its root, and the catalogue's loader.
#pragma once

namespace PetTemplates {
void Register();
}
