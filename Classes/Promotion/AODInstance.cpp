#include "Promotion/AODInstance.h"

#include "Promotion/AODCache.h"
#include "Promotion/AODHTTPFetch.h"
#include "Promotion/AODHTTPUserAction.h"
#include "Promotion/AODImage.h"
#include "Promotion/AODLayer.h"
#include "Promotion/AOD_AdListener.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/UrlOpener.h"
#include "engine/WallClock.h"

#include <algorithm>

namespace {

constexpr const char* USER_ID_KEY = "aod_userid";
constexpr const char* CACHE_FILE = "aod_cache";
constexpr const char* BANNER_FILE = "aod_banner.png";
constexpr const char* PLATFORM = "android";
constexpr int BANNER_Z_ORDER = 9999;
constexpr int USER_ID_DIGITS = 5;

AODInstance*& sharedInstance() {
    static AODInstance* instance = nullptr;
    return instance;
}

aoday::UI_BUTTON_POS buttonPlacement(const std::string& layout) {
    if (layout == "ny") {
        return aoday::BUTTONS_NO_YES;
    }
    if (layout == "ntop") {
        return aoday::BUTTONS_NO_ON_TOP;
    }
    return aoday::BUTTONS_YES_NO;
}

} // namespace

AODInstance* AODInstance::getInstance() {
    AODInstance*& instance = sharedInstance();
    if (instance == nullptr) {
        instance = new AODInstance();
    }
    return instance;
}

void AODInstance::destroyInstance() {
    AODInstance*& instance = sharedInstance();
    delete instance;
    instance = nullptr;
}

AODInstance::~AODInstance() {
    AODImage::getInstance().cancelLoads();
    releaseFetch();
    for (AODHTTPUserAction* report : reports_) {
        report->release();
    }
    if (banner_ != nullptr) {
        banner_->setUIListener(nullptr);
    }
    setBannerTexture(nullptr);
    setCache(nullptr);
    setTargetScene(nullptr);
}

void AODInstance::setBannerTexture(engine::Texture* texture) {
    engine::assignRetained(bannerTexture_, texture);
}

AODCache* AODInstance::getCache() {
    if (cache_ == nullptr) {
        cache_ = new AODCache(CACHE_FILE);
    }
    return cache_;
}

void AODInstance::setCache(AODCache* cache) {
    engine::assignRetained(cache_, cache);
}

void AODInstance::setTargetScene(engine::Scene* scene) {
    engine::assignRetained(targetScene_, scene);
}

std::string AODInstance::getUserId() {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    std::string id = settings.getStringForKey(USER_ID_KEY, "");
    if (!id.empty()) {
        return id;
    }
    id = std::to_string(engine::WallClock::nowSeconds());
    for (int i = 0; i < USER_ID_DIGITS; ++i) {
        id += static_cast<char>('0' + engine::Random::shared().randomInt(0, 9));
    }
    settings.setStringForKey(USER_ID_KEY, id);
    settings.flush();
    return id;
}

void AODInstance::fetch(bool showWhenReady) {
    showWhenReady_ = showWhenReady;
    if (serverAddress_.empty()) {
        engine::log("AOD: no promotion server is set; no fetch");
        return;
    }
    releaseFetch();
    fetch_ = AODHTTPFetch::create();
    fetch_->retain();
    fetch_->setServerAddress(serverAddress_);
    fetch_->setFetchDelegate(this);
    fetch_->performHttpRequest({getUserId(), PLATFORM});
}

void AODInstance::releaseFetch() {
    if (fetch_ != nullptr) {
        fetch_->setFetchDelegate(nullptr);
        fetch_->release();
        fetch_ = nullptr;
    }
}

void AODInstance::didReceiveFetch(AODHTTPFetch*, aoday::AOD_FetchRequest,
                                  aoday::AOD_FetchResponse response, const std::string* text) {
    if (log_) {
        engine::log("\nAOD: %s: \n%s\n", "didReceiveFetch", text == nullptr ? "" : text->c_str());
    }
    if (listener_ != nullptr) {
        listener_->didReceiveResponse(response);
    }
    AODCache* cache = getCache();
    const std::string oldId = cache->getFetchPromoId();
    cache->saveFetch(text);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = getFilePath();
    const bool samePromotion = !oldId.empty() && oldId == response.promo_id;
    if (!samePromotion) {
        // A picture of another promotion must never show with this one's link.
        files.removeFile(path);
    }
    const bool reuse = samePromotion && files.isFileExist(path);
    const aoday::AOD_FetchResponse stored = cache->getLastFetchResponse();
    releaseFetch();
    AODImage::getInstance().loadImageFromURL(reuse ? path : stored.image_url, reuse,
                                             [this, reuse](std::unique_ptr<engine::Image> picture) {
                                                 pictureArrived(std::move(picture), !reuse);
                                             });
}

void AODInstance::didNotReceiveFetch(AODHTTPFetch*) {
    releaseFetch();
}

void AODInstance::pictureArrived(std::unique_ptr<engine::Image> picture, bool downloaded) {
    if (picture == nullptr) {
        engine::log("AOD: no banner: the picture cannot be shown");
        return;
    }
    engine::Texture* texture = engine::TextureCache::getInstance().addImage(*picture, "");
    if (texture == nullptr) {
        engine::log("AOD: no banner: the picture cannot be made a texture");
        return;
    }
    if (downloaded) {
        const std::vector<uint8_t> png = picture->encodePng(false);
        if (!png.empty()) {
            engine::FileUtils::getInstance().writeDataToFile(png, getFilePath());
        }
    }
    setBannerTexture(texture);
    ready_ = true;
    if (showWhenReady_) {
        show();
    }
}

void AODInstance::show() {
    if (!ready_ || banner_ != nullptr) {
        return;
    }
    const aoday::AOD_FetchResponse stored = getCache()->getLastFetchResponse();
    if (stored.ad_show != "1") {
        return;
    }
    engine::Scene* scene =
        targetScene_ != nullptr ? targetScene_ : engine::Director::getInstance().getRunningScene();
    AODLayer* banner = scene == nullptr ? nullptr : AODLayer::create();
    if (banner == nullptr) {
        return;
    }
    banner_ = banner;
    banner->setUIListener(this);
    banner->setTransitionType(stored.transition == "1" ? aoday::TRANSITION_ELASTIC_ZOOM
                                                       : aoday::TRANSITION_FADE);
    banner->setBgColor(stored.getBg_color());
    banner->setYn_buttonsPos(buttonPlacement(stored.btn_layout));
    scene->addChild(banner, BANNER_Z_ORDER);
    banner->setMainTexture(bannerTexture_);
    banner->prepare([this, banner](bool prepared) {
        if (prepared) {
            banner->show();
        } else {
            removeBanner();
        }
    });
}

void AODInstance::hide(const std::function<void()>& done) {
    if (banner_ == nullptr) {
        if (done) {
            done();
        }
        return;
    }
    banner_->hide([this, done] {
        removeBanner();
        if (done) {
            done();
        }
    });
}

void AODInstance::removeBanner() {
    if (banner_ != nullptr) {
        banner_->removeFromParent();
        banner_ = nullptr;
    }
}

void AODInstance::onDidSelect(aoday::ACTION action) {
    if (banner_ == nullptr) {
        return;
    }
    if (action == aoday::ACTION_YES) {
        report(action);
        const std::string target = getCache()->getLastFetchResponse().target_url;
        if (!engine::UrlOpener::open(target)) {
            engine::log("AOD: the promoted address was not opened");
        }
        removeBanner();
    } else if (action == aoday::ACTION_NO) {
        report(action);
        hide({});
    }
}

void AODInstance::report(aoday::ACTION action) {
    std::erase_if(reports_, [](AODHTTPUserAction* report) {
        if (!report->getDidGetResponse()) {
            return false;
        }
        report->release();
        return true;
    });
    AODHTTPUserAction* report = AODHTTPUserAction::create();
    report->retain();
    reports_.push_back(report);
    report->setServerAddress(serverAddress_);
    report->performHttpPost(action == aoday::ACTION_YES ? HTTP_USER_ACTION::YES
                                                        : HTTP_USER_ACTION::NO);
}

std::string AODInstance::getFilePath() const {
    return engine::FileUtils::getInstance().getWritablePath() + BANNER_FILE;
}

int AODInstance::getDeviceSizeType() const {
    const float width = engine::Director::getInstance().getFrameSize().width;
    if (width <= 320) {
        return 1;
    }
    return width <= 768 ? 2 : 3;
}

std::string AODInstance::getResourcesFolder() const {
    switch (getDeviceSizeType()) {
    case 1:
        return "SD";
    case 2:
        return "HD";
    default:
        return "HDR";
    }
}

std::string AODInstance::getResourcePath(const std::string& name) const {
    return "AOD_Resources/" + getResourcesFolder() + "/" + name;
}
