#pragma once

#include <functional>
#include <set>
#include <string>

// Resources the page's preloaded data leaves out (host/web/CMakeLists.txt lists them), fetched
// from the page's own server beside the page the first time the game asks for one, and
// written into the resource folder where the preloaded ones are. Main thread only.
class LaterResources {
public:
    // `arrived` runs on the main thread once a file is in place.
    LaterResources(std::string resourceRoot, std::function<void(const std::string&)> arrived);

    // Starts fetching "resources/<file>" unless it is under way or in place already; a
    // failed fetch is tried again on the next ask.
    void fetch(const std::string& file);

private:
    struct Transfer;

    void finish(const std::string& file, const char* data, size_t size, unsigned short status);

    std::string resourceRoot_;
    std::function<void(const std::string&)> arrived_;
    std::set<std::string> underWay_;
    std::set<std::string> inPlace_;
};
