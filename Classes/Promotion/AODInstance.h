#pragma once

#include "Promotion/AODHTTPFetchDelegate.h"
#include "Promotion/AOD_UI_Listener.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AODCache;
class AODHTTPUserAction;
class AODLayer;

namespace aoday {
class AOD_AdListener;
}

namespace engine {
class Image;
class Scene;
class Texture;
} // namespace engine

// The promotion controller: fetches the server's decision once per launch, gets the banner
// picture (the stored one for the same promotion, else a download) and lays the banner over
// the target scene when the server says so.
class AODInstance : public AODHTTPFetchDelegate, public AOD_UI_Listener {
public:
    static AODInstance* getInstance();
    // Drops the shared instance with its banner, requests and picture (tests).
    static void destroyInstance();

    // Scheme and host of the promotion server; no fetch is made without one.
    void setServerAddress(const std::string& address) { serverAddress_ = address; }
    const std::string& getServerAddress() const { return serverAddress_; }

    void fetch(bool showWhenReady);
    std::string getUserId();
    void show();
    // Fades the banner out and removes it, then runs `done`; at once without a banner.
    void hide(const std::function<void()>& done);
    void setListener(aoday::AOD_AdListener* listener) { listener_ = listener; }
    void setLogEnable(bool enabled) { log_ = enabled; }

    void didReceiveFetch(AODHTTPFetch* fetch, aoday::AOD_FetchRequest request,
                         aoday::AOD_FetchResponse response, const std::string* text) override;
    void didNotReceiveFetch(AODHTTPFetch* fetch) override;
    void onDidSelect(aoday::ACTION action) override;

    virtual bool getShowWhenReady() { return showWhenReady_; }
    virtual void setShowWhenReady(bool show) { showWhenReady_ = show; }
    virtual bool getLog() { return log_; }
    virtual void setLog(bool log) { log_ = log; }
    virtual bool getReady() { return ready_; }
    virtual void setReady(bool ready) { ready_ = ready; }
    virtual AODLayer* getBanner() { return banner_; }
    virtual void setBanner(AODLayer* banner) { banner_ = banner; }
    virtual engine::Texture* getBannerTexture() { return bannerTexture_; }
    virtual void setBannerTexture(engine::Texture* texture);
    virtual AODCache* getCache();
    virtual void setCache(AODCache* cache);
    virtual engine::Scene* getTargetScene() { return targetScene_; }
    virtual void setTargetScene(engine::Scene* scene);

    std::string getFilePath() const;
    int getDeviceSizeType() const;
    std::string getResourcesFolder() const;
    std::string getResourcePath(const std::string& name) const;

private:
    AODInstance() = default;
    ~AODInstance() override;

    void pictureArrived(std::unique_ptr<engine::Image> picture, bool downloaded);
    void report(aoday::ACTION action);
    void removeBanner();
    void releaseFetch();

    aoday::AOD_AdListener* listener_ = nullptr;
    bool showWhenReady_ = false;
    bool log_ = true;
    bool ready_ = false;
    AODLayer* banner_ = nullptr;
    engine::Texture* bannerTexture_ = nullptr;
    AODCache* cache_ = nullptr;
    engine::Scene* targetScene_ = nullptr;
    std::string serverAddress_;
    AODHTTPFetch* fetch_ = nullptr;
    std::vector<AODHTTPUserAction*> reports_;
};
