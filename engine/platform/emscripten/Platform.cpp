#include "engine/Platform.h"
#include "engine/BrowserStorage.h"

#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

#include <cstdlib>
#include <cstring>

namespace engine::platform {

namespace {

constexpr const char* DATA_FOLDER = "/data";

// clang-format off
EM_JS(void, mountDataFolder, (const char* folder), {
    const path = UTF8ToString(folder);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    Module.lumoraData = {loaded: false, busy: false, again: false};
    FS.syncfs(true, function(error) {
        if (error) {
            console.warn("the saved data cannot be read: " + error);
        }
        Module.lumoraData.loaded = true;
    });
});

EM_JS(int, dataFolderLoaded, (), {
    return Module.lumoraData && Module.lumoraData.loaded ? 1 : 0;
});

// One sync at a time: a write committed while one runs is carried by the next. A sync fails
// when a writer's temporary file goes while it is read; a few more tries find the folder at
// rest.
EM_JS(void, saveDataFolder, (), {
    const data = Module.lumoraData;
    if (!data || !data.loaded) {
        return;
    }
    if (data.busy) {
        data.again = true;
        return;
    }
    const sync = function(triesLeft) {
        data.busy = true;
        FS.syncfs(false, function(error) {
            if (error && triesLeft > 0) {
                setTimeout(function() { sync(triesLeft - 1); }, 50);
                return;
            }
            data.busy = false;
            if (error) {
                console.warn("the data cannot be saved: " + error);
            }
            if (data.again) {
                data.again = false;
                sync(3);
            }
        });
    };
    sync(3);
});

EM_JS(void, openTab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});
// clang-format on

} // namespace

std::string userDataHome() {
    return DATA_FOLDER;
}

void startLoadingUserData() {
    mountDataFolder(DATA_FOLDER);
}

bool isUserDataLoaded() {
    return dataFolderLoaded() != 0;
}

// The page is the display.
bool hasDisplayServer() {
    return true;
}

// WebGL where the browser gives it; SDL_RENDER_DRIVER=software asks for SDL's own renderer.
bool hasGpu() {
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    return driver == nullptr || std::strcmp(driver, "software") != 0;
}

// The file system lives on the main thread; writers on other threads do not wait for it.
void commitRename(const std::string&) {
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, saveDataFolder);
}

std::string defaultOpenerProgram() {
    return "a new tab";
}

// A new tab; browsers allow it while a recent tap still counts as the reason.
bool startOpener(const std::string&, const std::string& url, std::string&) {
    emscripten_sync_run_in_main_runtime_thread(EM_FUNC_SIG_VI, openTab, url.c_str());
    return true;
}

bool providePages(void*, size_t) {
    return false;
}

} // namespace engine::platform
