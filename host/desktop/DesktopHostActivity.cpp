/*
 * Connects named native calls from the game to desktop actions: writing a shared picture and its
 * text to a folder, answering whether the server can be reached, and opening configured web
 * addresses. `install` creates one activity, hands shared ownership of it to the registered
 * callbacks and starts the connectivity probe. Besides its own tests, the probe learns from game
 * requests that got no reply. The outcome of a share travels back through the main thread's queue.
 */
#include "DesktopHostActivity.h"

#include "Online/DeploymentConfig.h"
#include "Shell/NativeCallbacks.h"
#include "Shell/NativeHelper.h"

#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/TaskQueue.h"
#include "engine/UrlOpener.h"

#include <filesystem>
#include <vector>

namespace {

// The first N for which neither "share_N.png" nor "share_N.txt" exists.
int nextShareNumber(const std::filesystem::path& folder) {
    int number = 1;
    // The overload that takes an error code does not throw; an error makes `exists` answer false,
    // so the loop still ends.
    std::error_code ignored;
    while (
        std::filesystem::exists(folder / ("share_" + std::to_string(number) + ".png"), ignored) ||
        std::filesystem::exists(folder / ("share_" + std::to_string(number) + ".txt"), ignored)) {
        // Either file alone makes a number taken: with just share_1.png and share_2.txt in the
        // folder, the result is 3.
        ++number;
    }
    return number;
}

void reportShare(bool completed) {
    // Posted rather than called, so that the game's callback does not run inside its own call to
    // `share`.
    engine::mainThreadQueue().post([completed] { onShareDidFinish(completed); });
}

} // namespace

void DesktopHostActivity::install(const std::string& apiAddress) {
    auto activity = std::make_shared<DesktopHostActivity>(apiAddress);
    NativeHelper::registerMethod("showShareImageWithText",
                                 [activity](const std::vector<std::string>& arguments) {
                                     // Missing arguments become empty strings; without a picture
                                     // name the share then ends as a failed one.
                                     activity->share(arguments.size() > 0 ? arguments[0] : "",
                                                     arguments.size() > 1 ? arguments[1] : "");
                                 });
    NativeHelper::registerBoolMethod("checkForInternetConnection",
                                     [activity] { return activity->isConnected(); });
    NativeHelper::registerMethod("open_facebook", [activity](const std::vector<std::string>&) {
        activity->openPage(DeploymentConfig::FACEBOOK_PAGE);
    });
    NativeHelper::registerMethod("open_twitter", [activity](const std::vector<std::string>&) {
        activity->openPage(DeploymentConfig::TWITTER_PAGE);
    });
    NativeHelper::registerMethod("open_instagram", [activity](const std::vector<std::string>&) {
        activity->openPage(DeploymentConfig::INSTAGRAM_PAGE);
    });
    // A request to the server that got no reply tells the news before the next probe.
    std::weak_ptr<DesktopHostActivity> watched = activity;
    // The client gets only a weak pointer, so its observer does not keep the activity alive after
    // the registered methods are dropped.
    engine::HttpClient::getInstance().setNoReplyObserver(
        [watched](const engine::HttpResponse& response) {
            auto alive = watched.lock();
            // A lost reply counts only when the probe recognises the request's address; other
            // servers say nothing about this one.
            if (alive && response.request && alive->getProbe().probes(response.request->getUrl())) {
                alive->getProbe().markUnreachable();
            }
        });
    // Ask early, so the first question of the game already finds an answer.
    activity->getProbe().probe();
}

DesktopHostActivity::DesktopHostActivity(const std::string& apiAddress) : probe_(apiAddress) {}

void DesktopHostActivity::share(const std::string& text, const std::string& image) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::vector<unsigned char> picture =
        image.empty() ? std::vector<unsigned char>() : files.getDataFromFile(image);
    if (picture.empty()) {
        engine::log("share: the picture to share cannot be read");
        reportShare(false);
        return;
    }
    const std::filesystem::path folder =
        std::filesystem::path(files.getWritablePath()) / SHARED_FOLDER;
    std::error_code failed;
    // The return value is also false when the folder already exists, so success is judged by
    // `failed` instead.
    std::filesystem::create_directories(folder, failed);
    const std::string base =
        (folder / ("share_" + std::to_string(nextShareNumber(folder)))).string();
    // The order matters: nothing is written without the folder, and the text is tried only after
    // the picture has been written.
    const bool written = !failed && files.writeDataToFile(picture, base + ".png") &&
                         files.writeStringToFile(text, base + ".txt");
    if (written) {
        engine::log("share: written to %s.png and .txt", base.c_str());
    }
    reportShare(written);
}

void DesktopHostActivity::openPage(const char* key) {
    const std::string address = DeploymentConfig::getInstance().get(key);
    // A key without a configured address is logged, and no browser is opened.
    if (address.empty()) {
        engine::log("no address is configured for \"%s\"", key);
        return;
    }
    engine::UrlOpener::open(address);
}
