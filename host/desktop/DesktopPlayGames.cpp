/*
 * Plays the part of a leaderboard service with one local JSON file that maps leaderboard names to
 * best scores. Scores are read from the file anew each time rather than held in memory. Submitting
 * and showing need a sign-in first, while `bestScore` works without one.
 */
#include "DesktopPlayGames.h"

#include "engine/FileUtils.h"
#include "engine/JsonParse.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/TaskQueue.h"

#include <rapidjson/document.h>

namespace {

rapidjson::Document readScores(const std::string& path) {
    rapidjson::Document scores;
    const std::string text = engine::FileUtils::getInstance().getStringFromFile(path);
    // Text that does not parse, or is not an object, is replaced by an empty object, because
    // RapidJSON allows member lookup and insertion on objects only.
    if (engine::parseJson(scores, text).IsError() || !scores.IsObject()) {
        scores.SetObject();
    }
    return scores;
}

} // namespace

std::string DesktopPlayGames::scoresPath() const {
    return engine::FileUtils::getInstance().getWritablePath() + SCORES_FILE;
}

void DesktopPlayGames::signin() {
    signedIn_ = true;
    std::weak_ptr<bool> alive = alive_;
    // `signedIn_` is already true when the listener hears of it. The task looks the listener up
    // when it runs, and checks `alive` first because the service may be gone by then.
    engine::mainThreadQueue().post([this, alive] {
        if (!alive.expired() && listener_ != nullptr) {
            listener_->onConnectionStatusChanged(PlayGamesListener::STATUS_CONNECTED);
        }
    });
}

long DesktopPlayGames::bestScore(const std::string& leaderboard) const {
    const rapidjson::Document scores = readScores(scoresPath());
    const auto found = scores.FindMember(leaderboard.c_str());
    return found != scores.MemberEnd() && found->value.IsInt64()
               ? static_cast<long>(found->value.GetInt64())
               : 0;
}

void DesktopPlayGames::submitScore(const std::string& leaderboard, long score) {
    if (!signedIn_) {
        engine::log("play games: not signed in; score for \"%s\" dropped", leaderboard.c_str());
        return;
    }
    // With 120 stored, 120 is ignored and 121 replaces it. A missing entry reads as 0, so zero and
    // negative scores are not stored.
    if (score <= bestScore(leaderboard)) {
        return;
    }
    rapidjson::Document scores = readScores(scoresPath());
    auto& allocator = scores.GetAllocator();
    // `AddMember` does not look for an existing name, so the old entry must go first or the name
    // would appear twice.
    scores.RemoveMember(leaderboard.c_str());
    scores.AddMember(rapidjson::Value(leaderboard.c_str(), allocator),
                     rapidjson::Value(static_cast<int64_t>(score)), allocator);
    engine::JsonText::writeFile(scores, scoresPath());
}

void DesktopPlayGames::showLeaderboard(const std::string& leaderboard) {
    if (!signedIn_) {
        engine::log("play games: not signed in; leaderboard \"%s\" not shown", leaderboard.c_str());
        return;
    }
    engine::MessageBox::show("Your best: " + std::to_string(bestScore(leaderboard)),
                             "Leaderboard " + leaderboard);
}
