#pragma once

#include "Space/Models/SPURLImageDelegate.h"
#include "Space/SPSprite.h"

#include <string>

// A sprite that shows a default picture until a downloaded one arrives (through
// SPHTTPRequestHelper).
class SPURLImage : public SPSprite {
public:
    // Null when the default picture cannot be loaded.
    static SPURLImage* create(const std::string& defaultFile);

    virtual SPURLImageDelegate* getDelegate() { return delegate_; }
    virtual void setDelegate(SPURLImageDelegate* delegate) { delegate_ = delegate; }

    // Shows the texture at the size on screen that the default picture had, its children
    // where they were on the screen, tells the delegate and marks the image as loaded.
    void setTextureFromUrl(engine::Texture* texture);
    bool isLoaded() const { return loaded_; }

protected:
    SPURLImage() = default;

private:
    SPURLImageDelegate* delegate_ = nullptr;
    bool loaded_ = false;
};
