#pragma once

// The page's data folder lives in the browser's IndexedDB: it is read into memory before the
// game starts, and every committed write sends it back (engine/Platform.h's commitRename).
namespace engine::platform {

// Mounts the data folder and starts reading it in; call once, on the main thread.
void startLoadingUserData();
// True once the data folder holds what the browser kept (or nothing, on a first visit).
bool isUserDataLoaded();

} // namespace engine::platform
