/*
 * Creates a cell and passes it, with its init() result, to engine::autoreleasedOrNull().
 */
#include "Space/Views/SPCollectionViewCell.h"

SPCollectionViewCell* SPCollectionViewCell::create() {
    auto* cell = new SPCollectionViewCell();
    return engine::autoreleasedOrNull(cell, cell->init());
}
