/*
 * Replaces four services with fakes that share one list of text lines, so a test can check the
 * order of calls across services as well as within one. The constructor installs the fakes, each
 * holding a reference to the journal, and the destructor takes them out while the journal still
 * exists. Questions get fixed answers: nobody is logged in or signed in and no advertisement is
 * available. Some calls leave no line.
 */
#pragma once

#include "Online/FacebookService.h"
#include "Shell/AdvertisementService.h"
#include "Shell/AnalitycsManager.h"
#include "Shell/PlayGamesService.h"

#include <memory>
#include <string>
#include <vector>

// Fakes of every outside service that write what they are asked, in order, into one
// journal; installed for one test and removed with it.
class RecordingServices {
public:
    RecordingServices() {
        AnalitycsManager::install(std::make_unique<Analytics>(journal));
        FacebookService::install(std::make_unique<Facebook>(journal));
        AdvertisementService::install(std::make_unique<Advertisements>(journal));
        PlayGamesService::install(std::make_unique<PlayGames>(journal));
    }
    // This body runs before the members are destroyed, so the fakes are uninstalled before the
    // journal they refer to goes away.
    ~RecordingServices() {
        AnalitycsManager::install(nullptr);
        FacebookService::install(nullptr);
        AdvertisementService::install(nullptr);
        PlayGamesService::install(nullptr);
    }
    // A copy would have its own journal while the fakes kept writing to the first one, and its
    // destructor would uninstall them early.
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    // Matches a whole line exactly, so "ads show" does not find "ads show menu". Order and repeats
    // have to be checked on the journal itself.
    bool has(const std::string& entry) const {
        for (const std::string& line : journal) {
            if (line == entry) {
                return true;
            }
        }
        return false;
    }

    // Grows for the whole life of the object; a test may clear it between steps, since the fakes
    // refer to the vector and not to its contents.
    std::vector<std::string> journal;

private:
    using Journal = std::vector<std::string>;

    class Analytics : public AnalyticsBackend {
    public:
        explicit Analytics(Journal& journal) : journal_(journal) {}
        void startSession(Tracker tracker) override {
            journal_.push_back("start " + name(tracker));
        }
        void stopSession(Tracker tracker) override { journal_.push_back("stop " + name(tracker)); }
        void logScreen(const std::string& screen) override {
            journal_.push_back("screen " + screen);
        }
        // The value is left out of the line: category "a", action "b", label "c" and value 5 give
        // "event a b c". An empty label still leaves the space before it.
        void logEvent(const std::string& category, const std::string& action,
                      const std::string& label, int) override {
            journal_.push_back("event " + category + " " + action + " " + label);
        }

    private:
        static std::string name(Tracker tracker) {
            // Any tracker other than GoogleAnalytics is written as "flurry".
            return tracker == Tracker::GoogleAnalytics ? "google" : "flurry";
        }
        Journal& journal_;
    };

    // Only init and login are journalled. Login changes no state and this class never calls the
    // listener, so the player stays logged out and code waiting for a reply gets none from here.
    class Facebook : public FacebookService {
    public:
        explicit Facebook(Journal& journal) : journal_(journal) {}
        void init() override { journal_.push_back("facebook init"); }
        void setListener(FacebookListener* listener) override { listener_ = listener; }
        FacebookListener* getListener() const override { return listener_; }
        bool isLoggedIn() const override { return false; }
        std::string getUserID() const override { return ""; }
        void login(const std::vector<std::string>&) override {
            journal_.push_back("facebook login");
        }
        void logout() override {}
        void api(const std::string&, const std::string&, const Parameters&,
                 const std::string&) override {}
        void fetchFriends() override {}
        std::vector<FacebookUser> getFriends() const override { return {}; }
        void inviteFriends(const std::string&, const std::string&) override {}

    private:
        Journal& journal_;
        FacebookListener* listener_ = nullptr;
    };

    class Advertisements : public AdvertisementService {
    public:
        explicit Advertisements(Journal& journal) : journal_(journal) {}
        void init() override { journal_.push_back("ads init"); }
        void cache(const std::string& placement) override {
            journal_.push_back("ads cache " + placement);
        }
        // Always false, so code that asks first takes its path for no advertisement; show() still
        // writes a line if it is called anyway.
        bool isAvailable(const std::string&) const override { return false; }
        void show(const std::string& placement) override {
            journal_.push_back("ads show " + placement);
        }

    private:
        Journal& journal_;
    };

    // Signing in is noted but never takes effect, and a score is journalled even though
    // isSignedIn() says false. Showing a leaderboard leaves no line.
    class PlayGames : public PlayGamesService {
    public:
        explicit PlayGames(Journal& journal) : journal_(journal) {}
        void init() override { journal_.push_back("play games init"); }
        void setListener(PlayGamesListener* listener) override { listener_ = listener; }
        PlayGamesListener* getListener() const override { return listener_; }
        void signin() override { journal_.push_back("play games signin"); }
        bool isSignedIn() const override { return false; }
        void submitScore(const std::string& board, long score) override {
            // Board "top" with score 120 becomes "score top 120".
            journal_.push_back("score " + board + " " + std::to_string(score));
        }
        void showLeaderboard(const std::string&) override {}

    private:
        Journal& journal_;
        PlayGamesListener* listener_ = nullptr;
    };
};
