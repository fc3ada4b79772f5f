#pragma once

#include <string>

namespace engine {
class SpriteBatchNode;
}

// Batch nodes over a sprite sheet whose frames go into the frame cache once: many nodes
// (a card each) share the sheet without reading its frame list again.
class SPSheetBatch {
public:
    // A batch node on the sheet that holds `frameName`, loading the frame list first when
    // the cache lacks that frame; null when the sheet cannot be read.
    static engine::SpriteBatchNode* create(const std::string& frameList,
                                           const std::string& frameName);
};
