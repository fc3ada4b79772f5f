#pragma once

#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Node;
class Texture;

// An offscreen picture of width x height points (one pixel per point, like the window)
// that nodes are drawn into as they appear on the screen: world point (0, 0) is its
// lower-left corner. Read back or saved as PNG. Needs the SDL render backend.
class RenderTexture : public Ref {
public:
    using SavedCallback = std::function<void(RenderTexture* texture, const std::string& path)>;

    // Autoreleased; null without a render backend or for a size that is not positive.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    Texture* getTexture() const { return texture_; }
    // What `render` clears to first; transparent by default.
    void setClearColor(Color4B color) { clearColor_ = color; }

    // Clears the picture, then draws the node (a whole scene, or any node with its
    // ancestors' transforms and tints) into it.
    void render(Node* node);
    // The picture, top row first; null when it cannot be read.
    std::unique_ptr<Image> readImage() const;
    // A bare file name goes into the writable directory, a full path is used as it is.
    // The file is replaced crash-safely; `saved` gets the full path once it is written.
    bool saveToFile(const std::string& fileName, bool withAlpha, const SavedCallback& saved = {});

private:
    RenderTexture(int width, int height, Texture* texture);

    int width_;
    int height_;
    Texture* texture_;
    Color4B clearColor_ = Color4B::TRANSPARENT;
};

} // namespace engine
