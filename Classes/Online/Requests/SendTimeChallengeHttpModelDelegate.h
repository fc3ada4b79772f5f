#pragma once

class SendTimeChallengeHttpModel;

// Told that the server confirmed a time-challenge result.
class SendTimeChallengeHttpModelDelegate {
public:
    virtual ~SendTimeChallengeHttpModelDelegate() = default;
    virtual void didReceiveResultsDataFrom(SendTimeChallengeHttpModel* /*model*/) {}
};
