// Draws the button gallery headless and writes it as a PNG:
//   lumora_button_gallery [--size WxH] [--theme N] --out PATH
#include "ButtonGallery.h"
#include "GalleryShot.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    GalleryShot shot;
    LUM_COLOR theme = 3;
    const bool known =
        shot.parse(argc, argv, [&](const std::string& flag, const std::string& value) {
            if (flag != "--theme") {
                return false;
            }
            theme = std::atoi(value.c_str());
            return true;
        });
    if (!known) {
        std::fprintf(stderr, "usage: %s [--size WxH] [--theme N] --out PATH\n", argv[0]);
        return 2;
    }
    // Long enough for the grid, the icons and the bubbles to settle.
    return shot.draw([theme] { return ButtonGallery::createScene(theme); }, 1.0f);
}
