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
    const engine::Size shown(getContentSize().width * getScaleX(),
                             getContentSize().height * getScaleY());
    const engine::Size size = texture->getContentSize();
    setTexture(texture);
    setTextureRect(engine::Rect(0, 0, size.width, size.height));
    if (shown.width > 0 && shown.height > 0) {
        setScaleX(shown.width / size.width);
        setScaleY(shown.height / size.height);
    }
    if (delegate_ != nullptr) {
        delegate_->setDownloadedTextureFromUrl(texture);
    }
    loaded_ = true;
}
