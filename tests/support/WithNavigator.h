#pragma once

#include "App/AppNavigator.h"
#include "Shell/ScreenNavigator.h"

// A screen fixture with the game's own navigator between screens, for runs that go from one
// mode into another (the tutorial into the menu, the classic game into the creator's lounge).
template <class Fixture> class WithNavigator : public Fixture {
protected:
    using Fixture::Fixture;

    void SetUp() override {
        Fixture::SetUp();
        AppNavigator::install();
    }
    void TearDown() override {
        ScreenNavigator::set(nullptr);
        Fixture::TearDown();
    }
};
