#pragma once

#include "support/ClassicTest.h"

#include "Online/Connectivity.h"

#include "engine/HttpClient.h"

#include <chrono>
#include <functional>
#include <thread>

// A screen on a 720 x 1280 device (or the one given), offline unless a test says otherwise.
class OnlineScreenTest : public ClassicTest {
protected:
    explicit OnlineScreenTest(int width = 720, int height = 1280) : ClassicTest(width, height) {}

    void SetUp() override {
        ClassicTest::SetUp();
        // Both ways the game asks for the network: the online layer's and the host's.
        Connectivity::setProbe([this] { return online; });
        NativeHelper::registerBoolMethod("checkForInternetConnection", [this] { return online; });
    }
    void TearDown() override {
        Connectivity::setProbe(nullptr);
        ClassicTest::TearDown();
    }

    // Frames run until the condition holds. Replies from the server keep real time, and no
    // frame runs while a request is out: a fast build would otherwise run the game's waits
    // out before the server has answered.
    bool stepUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            if (engine::HttpClient::getInstance().getUnansweredCount() > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            driver.step();
        }
        return true;
    }

    bool online = false;
};
