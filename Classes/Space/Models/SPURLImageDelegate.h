#pragma once

namespace engine {
class Texture;
}

// Told when a downloaded picture has replaced an image's default one.
class SPURLImageDelegate {
public:
    virtual ~SPURLImageDelegate() = default;
    virtual void setDownloadedTextureFromUrl(engine::Texture* /*texture*/) {}
};
