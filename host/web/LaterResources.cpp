/*
 * Fetches resource files over HTTP in the background and puts them into the resource folder. fetch
 * notes the name in underWay_ and starts a transfer; success and error both end in
 * Transfer::finished, which hands the result to finish. There the name leaves underWay_, and it
 * enters inPlace_ only when the file has its final name, after which the callback is told.
 */
#include "LaterResources.h"

#include "engine/Log.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

// Carries what the C callback needs, allocated by fetch and deleted in finished. The owner is a
// plain pointer, so the LaterResources must outlive its transfers.
struct LaterResources::Transfer {
    LaterResources* owner;
    std::string file;

    static void finished(emscripten_fetch_t* fetch) {
        auto* transfer = static_cast<Transfer*>(fetch->userData);
        // finish reads the fetch's data and refers to the transfer's file name, so both are
        // released only after it returns.
        transfer->owner->finish(transfer->file, fetch->data, static_cast<size_t>(fetch->numBytes),
                                fetch->status);
        emscripten_fetch_close(fetch);
        delete transfer;
    }
};

LaterResources::LaterResources(std::string resourceRoot,
                               std::function<void(const std::string&)> arrived)
    : resourceRoot_(std::move(resourceRoot)), arrived_(std::move(arrived)) {}

void LaterResources::fetch(const std::string& file) {
    if (underWay_.count(file) != 0 || inPlace_.count(file) != 0) {
        return;
    }
    underWay_.insert(file);
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.onsuccess = &Transfer::finished;
    attributes.onerror = &Transfer::finished;
    attributes.userData = new Transfer{this, file};
    // Relative to the page, which its server serves beside the game's files.
    emscripten_fetch(&attributes, ("resources/" + file).c_str());
}

void LaterResources::finish(const std::string& file, const char* data, size_t size,
                            unsigned short status) {
    // Taken out before the status is looked at, so that a file that failed can be asked for again.
    underWay_.erase(file);
    if (status != 200) {
        engine::logAt(engine::LogLevel::Warning, "resource %s did not come: status %d",
                      file.c_str(), status);
        return;
    }
    const std::filesystem::path target = std::filesystem::path(resourceRoot_) / file;
    std::error_code failed;
    // An error here is not looked at by itself: without the folder the open below fails, and that
    // is logged.
    std::filesystem::create_directories(target.parent_path(), failed);
    // Written under another name first, so no reader ever finds half a file.
    const std::filesystem::path partial = target.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary);
        out.write(data, static_cast<std::streamsize>(size));
        if (!out) {
            engine::logAt(engine::LogLevel::Error, "cannot write resource %s", file.c_str());
            return;
        }
    }
    std::filesystem::rename(partial, target, failed);
    if (failed) {
        engine::logAt(engine::LogLevel::Error, "cannot place resource %s", file.c_str());
        return;
    }
    // Noted before the callback runs, so a fetch of the same file from within it does nothing.
    inPlace_.insert(file);
    arrived_(file);
}
