#pragma once

#include "Online/Requests/SendTimeChallengeHttpModelDelegate.h"
#include "Space/Models/SPFileModel.h"

#include <string>
#include <vector>

// Time-challenge results ("results": objects of "name", "email" and "time", oldest first)
// in one file. A dynamic store is an upload queue: every 20 s each result not already on
// its way is posted, and the server's confirmation takes it out. The e-mail address is
// personal: it goes to the file and to the server, never to the log.
class TimeChallengeDataModel : public SPFileModel, public SendTimeChallengeHttpModelDelegate {
public:
    static constexpr float UPLOAD_SECONDS = 20.0f;

    static TimeChallengeDataModel* create(const std::string& fileName);
    ~TimeChallengeDataModel() override;

    void preload() override;
    void didReceiveResultsDataFrom(SendTimeChallengeHttpModel* request) override;
    virtual bool getDynamic() { return dynamic_; }
    virtual void setDynamic(bool dynamic) { dynamic_ = dynamic; }

    // Appends the result and writes the file; a dynamic store then uploads at once.
    void save(const std::string& time, const std::string& name, const std::string& email);
    // Starts the upload timer and runs a pass now.
    void setIsDynamic(bool dynamic);
    // Removes the first result with this time, name and e-mail, all three.
    void erase(const std::string& time, const std::string& name, const std::string& email);
    // Posts every result that has no upload waiting for its reply.
    void upateRequest();
    void stopSchedule() {}

    // Uploads sent whose replies have not come yet.
    size_t getWaitingCount();

private:
    explicit TimeChallengeDataModel(const std::string& fileName);

    rapidjson::Value& results();
    void releaseAnswered();

    bool dynamic_ = false;
    std::vector<SendTimeChallengeHttpModel*> uploads_;
};
