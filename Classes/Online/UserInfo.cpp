/*
 * Supplies the id a player is known by and counts favourite puzzles, with both the local id and
 * the count held in the settings store. The local id is created once and then reused, and it
 * stands in whenever Facebook gives no id. The favourites limit is only reported here, so code
 * adding a favourite has to ask first.
 */
#include "Online/UserInfo.h"

#include "Core/GameConstants.h"
#include "Online/FacebookService.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SettingsStore.h"
#include "engine/WallClock.h"

#include <algorithm>

namespace gameplugin {

namespace {

constexpr int LOCAL_ID_RANDOM_DIGITS = 5;

using lumora::settings;

void logFavouriteSlots(int count) {
    engine::log("FAVOURITE SLOTS %i %i", count, UserInfo::maxFavouritePuzzles());
}

} // namespace

std::string UserInfo::getLocalUserId() {
    std::string id = settings().getStringForKey(LOCAL_USER_ID_KEY);
    if (!id.empty()) {
        return id;
    }
    // For example, a clock value of 1700000000 followed by the digits 4, 0, 7, 7, 1 gives
    // "170000000040771".
    id = std::to_string(engine::WallClock::nowSeconds());
    for (int i = 0; i < LOCAL_ID_RANDOM_DIGITS; ++i) {
        id += static_cast<char>('0' + engine::Random::shared().randomInt(0, 9));
    }
    settings().setStringForKey(LOCAL_USER_ID_KEY, id);
    settings().flush();
    return id;
}

bool UserInfo::localUseIdExists() {
    return !settings().getStringForKey(LOCAL_USER_ID_KEY).empty();
}

std::string UserInfo::getUserId() {
    const FacebookService* facebook = FacebookService::getInstance();
    // A login whose id is still empty falls through to the local id, so the result can change
    // between calls.
    if (facebook != nullptr && facebook->isLoggedIn() && !facebook->getUserID().empty()) {
        return facebook->getUserID();
    }
    return getLocalUserId();
}

int UserInfo::getFavouritedPuzzles() {
    return settings().getIntegerForKey(FAVOURITED_PUZZLES_KEY, 0);
}

bool UserInfo::isFavouritePuzzlesLimmit() {
    return getFavouritedPuzzles() >= maxFavouritePuzzles();
}

void UserInfo::setFavouritedPuzzles(int count) {
    settings().setIntegerForKey(FAVOURITED_PUZZLES_KEY, count);
    logFavouriteSlots(count);
}

void UserInfo::addFavouritedPuzzles(int delta) {
    // The sum is taken in 64 bits because a count near INT32_MAX plus delta would overflow an int.
    // A count of 3 with delta -5 gives -2, stored as 0.
    const long long sum = static_cast<long long>(getFavouritedPuzzles()) + delta;
    const int count = static_cast<int>(std::clamp<long long>(sum, 0, INT32_MAX));
    settings().setIntegerForKey(FAVOURITED_PUZZLES_KEY, count);
    logFavouriteSlots(count);
}

} // namespace gameplugin
