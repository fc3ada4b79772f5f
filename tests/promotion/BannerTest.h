#pragma once

#include "PictureBytes.h"
#include "ReplyWait.h"
#include "support/ScreenTest.h"

#include "Promotion/AODCache.h"
#include "Promotion/AODImageSprite.h"
#include "Promotion/AODInstance.h"
#include "Promotion/AODLayer.h"
#include "Promotion/AOD_FetchResponse.h"

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"

#include <fstream>

// The promotion controller over a running "menu" scene whose own layer counts the touches
// that reach it. Choices are reported to a closed loopback port.
class BannerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        engine::mainThreadQueue().drain();
        engine::Layer* menu = engine::Layer::create();
        engine::TouchListener* listener = engine::TouchListener::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++menuTouches;
            return true;
        };
        engine::Director::getInstance().getInputDispatcher().addTouchListener(listener, menu);
        scene = show(menu);
        promotion()->setServerAddress("http://127.0.0.1:9");
        promotion()->setTargetScene(scene);
        promotion()->setShowWhenReady(true);
    }

    void TearDown() override {
        AODInstance::destroyInstance();
        ScreenTest::TearDown();
    }

    static AODInstance* promotion() { return AODInstance::getInstance(); }
    AODLayer* banner() const { return promotion()->getBanner(); }

    // What a launch finds on the device: the cached decision for `promoId` and its picture.
    void storePicture(const std::string& promoId, const std::vector<unsigned char>& picture) {
        AODCache* cache = new AODCache("aod_cache");
        const std::string reply = R"({"promo_id":")" + promoId + "\"}";
        cache->saveFetch(&reply);
        cache->release();
        std::ofstream(data.file("aod_banner.png"), std::ios::binary) << pictures::text(picture);
    }

    // The server's decision arrives.
    void receive(const std::string& reply) {
        rapidjson::Document document;
        document.Parse(reply.c_str());
        ASSERT_TRUE(document.IsObject()) << reply;
        promotion()->didReceiveFetch(nullptr, {"1", "android"},
                                     aoday::AOD_FetchResponse::fromJson(document), &reply);
    }

    // A banner shown at once from the stored picture of promotion "5".
    void showStored(const std::string& members, int pictureWidth = 400, int pictureHeight = 200) {
        storePicture("5", pictures::png(pictureWidth, pictureHeight));
        receive(R"({"promo_id":"5","ad_show":"1")" + members + "}");
        ASSERT_NE(banner(), nullptr);
    }

    static engine::Vec2 screenPointOf(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    static engine::Size scaledSize(const engine::Node* node) { return node->getBoundingBox().size; }

    engine::Scene* scene = nullptr;
    int menuTouches = 0;
};
