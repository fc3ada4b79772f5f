// Draws the card gallery headless, scrolled down by an offset, and writes it as a PNG:
//   lumora_card_gallery [--size WxH] [--offset POINTS] --out PATH
#include "CardGallery.h"
#include "GalleryShot.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    GalleryShot shot;
    float offset = 0;
    const bool known =
        shot.parse(argc, argv, [&](const std::string& flag, const std::string& value) {
            if (flag != "--offset") {
                return false;
            }
            offset = std::strtof(value.c_str(), nullptr);
            return true;
        });
    if (!known) {
        std::fprintf(stderr, "usage: %s [--size WxH] [--offset POINTS] --out PATH\n", argv[0]);
        return 2;
    }
    // Long enough for the visibility pass to show the cards in view.
    return shot.draw(
        [offset] { return CardGallery::createScene(CardGallery::everyState(), offset); }, 0.2f);
}
