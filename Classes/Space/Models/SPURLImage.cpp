/*
 * Swaps a sprite's picture for a downloaded one while keeping its size on screen, which is why the
 * old size is measured before the texture changes.
 */
#include "Space/Models/SPURLImage.h"

#include "engine/Texture.h"

SPURLImage* SPURLImage::create(const std::string& defaultFile) {
    auto* image = new SPURLImage();
    return engine::autoreleasedOrNull(image, image->initWithFile(defaultFile));
}

void SPURLImage::setTextureFromUrl(engine::Texture* texture) {
    if (texture == nullptr) {
        return;
    }
    const engine::Size own = getContentSize();
    const engine::Size shown(own.width * getScaleX(), own.height * getScaleY());
    const engine::Size size = texture->getContentSize();
    setTexture(texture);
    setTextureRect(engine::Rect(0, 0, size.width, size.height));
    // A default 100 wide at scale 1 replaced by a texture 200 wide gets scale 0.5; a child at 50
    // moves to 100 and doubles its scale, so it looks unchanged. The test also keeps a zero width
    // or height out of the divisions below.
    if (shown.width > 0 && shown.height > 0) {
        setScaleX(shown.width / size.width);
        setScaleY(shown.height / size.height);
        // A frame or a badge laid out in the default picture's space stays where it was.
        const float x = size.width / own.width;
        const float y = size.height / own.height;
        for (engine::Node* child : getChildren()) {
            child->setPosition(child->getPositionX() * x, child->getPositionY() * y);
            child->setScaleX(child->getScaleX() * x);
            child->setScaleY(child->getScaleY() * y);
        }
    }
    // The delegate hears first, so during the first such call isLoaded still returns false.
    if (delegate_ != nullptr) {
        delegate_->setDownloadedTextureFromUrl(texture);
    }
    loaded_ = true;
}
