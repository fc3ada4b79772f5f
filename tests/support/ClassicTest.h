#pragma once

#include "support/ScreenTest.h"

#include "Board/BoardLayer.h"
#include "Board/LoopTile.h"
#include "Core/LevelsDirector.h"
#include "LevelSolver.h"
#include "Shell/NativeHelper.h"
#include "Shell/WorldConfig.h"
#include "support/RecordingAnalytics.h"

#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/SettingsStore.h"

#include <cmath>
#include <string>
#include <vector>

// A classic-mode screen on a 720 x 1280 device with the packaged levels, a fresh level
// director, recorded analytics and a fixed random seed.
class ClassicTest : public ScreenTest {
protected:
    explicit ClassicTest(int width = 720, int height = 1280) : ScreenTest(width, height) {}

    void SetUp() override {
        ScreenTest::SetUp();
        LevelsDirector::destroyInstance();
        analytics = RecordingAnalytics::install();
        engine::Random::shared().seed(17);
        WorldConfig::getInstance().setPuzzlesSinceInterstitial(0);
        // The one-time creator advertisement has been seen; its own tests clear this.
        settings().setIntegerForKey("promoteLevelCreator", 1);
    }

    void TearDown() override {
        ScreenTest::TearDown();
        LevelsDirector::destroyInstance();
        RecordingAnalytics::uninstall();
        NativeHelper::unregisterAll();
    }

    static engine::SettingsStore& settings() { return engine::SettingsStore::getInstance(); }
    static int intFor(const char* key) { return settings().getIntegerForKey(key, 0); }
    static void setProgress(int present, int unlocked, int best) {
        settings().setIntegerForKey("presentLevelIndex", present);
        settings().setIntegerForKey("lastUnlockedLevel", unlocked);
        settings().setIntegerForKey("bestCompletedLevel", best);
    }

    // Where the node's position lies on the screen.
    static engine::Vec2 screenPointOf(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // A little off the centre, as a finger lands (a button shrunk to nothing still sits on
    // its centre).
    void tap(const engine::Node* node) { driver.tap(screenPointOf(node) + engine::Vec2(3, -3)); }

    // Quarter turns each tile of the board (row-major) still needs to show a solution.
    static std::vector<int> turnsToSolve(BoardLayer* board) {
        const leveltools::SolveReport report =
            leveltools::solveLevelValue(board->getLevel()->getValue(), 1);
        std::vector<int> turns;
        const std::vector<LoopTile*>& tiles = board->getTiles();
        for (size_t i = 0; i < tiles.size(); ++i) {
            int now = static_cast<int>(std::lround(tiles[i]->getSettledRotation())) / 90;
            int wanted = report.rotations.at(i) / 90;
            turns.push_back(((wanted - now) % 4 + 4) % 4);
        }
        return turns;
    }

    // Taps every tile into a solution, letting each turn end.
    void solveByTaps(BoardLayer* board) {
        std::vector<int> turns = turnsToSolve(board);
        for (size_t i = 0; i < turns.size(); ++i) {
            for (int k = 0; k < turns[i]; ++k) {
                tap(board->getTiles()[i]);
                driver.advance(0.2f);
            }
        }
    }

    // The first label below `node` showing the text, or null.
    static engine::Label* findLabel(engine::Node* node, const std::string& text) {
        if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text) {
            return label;
        }
        for (engine::Node* child : node->getChildren()) {
            if (engine::Label* found = findLabel(child, text)) {
                return found;
            }
        }
        return nullptr;
    }

    RecordingAnalytics* analytics = nullptr;
};
