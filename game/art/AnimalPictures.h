// The animal portraits the screens show (start-screen reels, animal buttons, boost offers, the
// end screen's unlock picture): a round bust of each animal in its body colour on a habitat
// backdrop, framed by a white rim at zoo level 0, silver at 1 and gold at 2. Added to
// engine::Resources as "AnimalPreview/{Model}_{level}", with a flat slate silhouette of each,
// "AnimalOutline/{Model}", for the end screen's locked picture. Each picture is drawn with
// Raster2D the first time its pixels are read (a run that never draws draws none). Main thread only.
#pragma once
#include <memory>
#include <string>

#include "core/Configs.h"
#include "engine/render/Raster2D.h"
#include "engine/render/Sprite.h"

class AnimalPictures {
public:
    static constexpr int SIZE = 256;     // px, square
    static constexpr int LEVELS = 3;     // zoo levels 0..2

    // Makes the 30 portraits' and 10 silhouettes' sprites on the first call (their pictures are
    // drawn when first read) and (re-)adds them to Resources on every call, so a test that
    // cleared Resources gets them back.
    static void RegisterAll();
    // "AnimalPreview/Monkey_0" ...
    static std::string PathFor(Configs::ANIMAL_TYPE animal, int level);
    // "AnimalOutline/Monkey" ...
    static std::string OutlinePathFor(Configs::ANIMAL_TYPE animal);
    // The portrait; nullptr for a level outside 0..2.
    static std::shared_ptr<engine::Sprite> Get(Configs::ANIMAL_TYPE animal, int level);

    // The bust alone (backdrop and animal, no rim) on a SIZE x SIZE canvas: AnimalPicturesBusts.cpp.
    static engine::Raster2D DrawBust(Configs::ANIMAL_TYPE animal);
};
