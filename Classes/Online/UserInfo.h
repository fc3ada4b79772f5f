#pragma once

#include <string>

namespace gameplugin {

// The player's identity and the favourite-slot counter, kept in the settings store.
// Main thread only.
class UserInfo {
public:
    // This installation's id: seconds since the epoch and five random digits, made on first
    // need and written to disk at once.
    static std::string getLocalUserId();
    static bool localUseIdExists();
    // The Facebook id while signed in with one, else the local id.
    static std::string getUserId();

    static int getFavouritedPuzzles();
    static int maxFavouritePuzzles() { return 100; }
    static bool isFavouritePuzzlesLimmit();
    static void setFavouritedPuzzles(int count);
    // Never stores a count below 0.
    static void addFavouritedPuzzles(int delta);

    static constexpr const char* LOCAL_USER_ID_KEY = "locusrid";
    static constexpr const char* FAVOURITED_PUZZLES_KEY = "favouritedPuzzles";
};

} // namespace gameplugin
