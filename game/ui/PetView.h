// The spirit-animal screen. For now a plain popup with its title and close control, so the race
// panel's spirit-animal button opens something real; the list of spirit animals joins it with
// the spirit-animal feature.
#pragma once
#include "ui/Popup.h"

class PetView : public Popup {};
