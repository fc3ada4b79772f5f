#pragma once

#include "Board/ColorTheme.h"

#include <vector>

class LumButton;

namespace engine {
class Scene;
}

// Every LumButton kind laid out on a themed LumLayer: the picture and plate kinds in a
// grid (plate icons switched on as the HUDs show them), the text kinds in a row below, and
// the invite and more-slots buttons with their bubbles shown. Each button carries its tag
// as a caption. Needs the director's screen, content scale and search paths set.
class ButtonGallery {
public:
    static engine::Scene* createScene(LUM_COLOR theme);

    // In the order they are laid out.
    static const std::vector<int>& gridKinds();
    // Invite (with the send-puzzle bubble) and more slots (with the slots-full bubble).
    static const std::vector<int>& textKinds();
    static const std::vector<int>& bubbleKinds();
    // The buttons of a gallery scene: the bubble row, the text row, then the grid.
    static std::vector<LumButton*> buttonsOf(engine::Scene* scene);
};
