/*
 * Fills in the shared prompt for a lost connection: `look` supplies the icon, text and measures,
 * and `init` requests the parts once the base is set up.
 */
#include "Shell/CheckInternetLayer.h"

#include "Space/SpaceDirector.h"

#include "engine/Sprite.h"

using namespace engine;

namespace {

constexpr const char* ICON_PICTURE = "universal/connection_lost_icon.png";
constexpr const char* TITLE = "PLEASE CHECK YOUR\nINTERNET CONNECTION";

} // namespace

CheckInternetLayer* CheckInternetLayer::create() {
    auto* layer = new CheckInternetLayer();
    return autoreleasedOrNull(layer, layer->init());
}

bool CheckInternetLayer::init() {
    if (!PromptLayer::init()) {
        return false;
    }
    // The getters are called for their effect, since their results are not used.
    getBackground();
    getTitleLabel();
    getIcon()->setVisible(true);
    return true;
}

PromptLook CheckInternetLayer::look() const {
    auto metrics = SpaceDirector::getInstance();
    PromptLook look;
    look.icon = ICON_PICTURE;
    look.iconWidthShare = 0.2f;
    look.iconPoint = Vec2(0.5f, 0.5f);
    look.title = TITLE;
    // The size before scaling is 42 on a 4:3 screen and 60 on others.
    look.titleFontSize = metrics->getScaledFontSize(metrics->isAspectRatio4to3() ? 42 : 60);
    look.titlePoint = Vec2(0.5f, 0.475f);
    return look;
}
