/*
 * Holds one shared pair of time challenge stores and writes each entry to both. The pair is made
 * on the first `getInstance` and lives until `destroyInstance`.
 */
#include "Challenge/TimeChallengeData.h"

#include "Challenge/TimeChallengeDataModel.h"

namespace {

// Returns the pointer by reference, so creating and destroying work on the same slot.
TimeChallengeData*& sharedData() {
    static TimeChallengeData* data = nullptr;
    return data;
}

TimeChallengeDataModel* keptStore(const char* fileName) {
    TimeChallengeDataModel* store = TimeChallengeDataModel::create(fileName);
    // This reference is the one the destructor releases.
    store->retain();
    return store;
}

} // namespace

TimeChallengeData* TimeChallengeData::getInstance() {
    TimeChallengeData*& data = sharedData();
    if (data == nullptr) {
        data = new TimeChallengeData();
    }
    return data;
}

void TimeChallengeData::destroyInstance() {
    TimeChallengeData*& data = sharedData();
    delete data;
    // Cleared so that the next `getInstance` builds a new object instead of returning the deleted
    // one.
    data = nullptr;
}

TimeChallengeData::TimeChallengeData()
    : static_(keptStore("tcchallenge_static")), dynamic_(keptStore("tcchallenge_dynamic")) {
    dynamic_->setIsDynamic(true);
}

TimeChallengeData::~TimeChallengeData() {
    static_->release();
    dynamic_->release();
}

void TimeChallengeData::save(const std::string& time, const std::string& name,
                             const std::string& email) {
    // The time and the email are required; an entry with an empty name is still saved.
    if (time.empty() || email.empty()) {
        return;
    }
    static_->save(time, name, email);
    dynamic_->save(time, name, email);
}
