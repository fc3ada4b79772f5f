/*
 * Builds a cell that knows its address but has no type yet.
 */
#include "Core/RandomTile.h"

RandomTile::RandomTile(ColumnRow cellAddress) : address(cellAddress) {}
