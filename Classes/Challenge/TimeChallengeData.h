#pragma once

#include <string>

class TimeChallengeDataModel;

// The one access point to time-challenge results: "tcchallenge_static" keeps every result,
// "tcchallenge_dynamic" queues them for the server until it confirms each.
class TimeChallengeData {
public:
    static TimeChallengeData* getInstance();
    // Drops the instance and both stores (tests).
    static void destroyInstance();

    // Stores and queues a result with a time and an e-mail address; nothing otherwise.
    void save(const std::string& time, const std::string& name, const std::string& email);

    TimeChallengeDataModel* getTimeChallengeStatic() { return static_; }
    TimeChallengeDataModel* getCacheStatic() { return static_; }
    TimeChallengeDataModel* getTimeChallengeDynamic() { return dynamic_; }
    TimeChallengeDataModel* getCacheDynamic() { return dynamic_; }

private:
    TimeChallengeData();
    ~TimeChallengeData();
    TimeChallengeData(const TimeChallengeData&) = delete;
    TimeChallengeData& operator=(const TimeChallengeData&) = delete;

    TimeChallengeDataModel* static_ = nullptr;
    TimeChallengeDataModel* dynamic_ = nullptr;
};
