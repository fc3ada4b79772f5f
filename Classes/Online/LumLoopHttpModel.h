#pragma once

#include "Space/Models/SPHTTPModel.h"
#include "Space/Models/SPHTTPModelDelegate.h"
#include "Space/Models/SPUrlEncoding.h"

#include <string>

// The base of the game's server requests: the address is the API base address,
// "androidv2_" and the function name; each request is its own delegate and decides with
// `isResponseStateSuccess` whether a reply counts.
class LumLoopHttpModel : public SPHTTPModel, public SPHTTPModelDelegate {
public:
    ~LumLoopHttpModel() override = default;

    std::string getUrl() override;
    virtual std::string getFunction() { return ""; }
    void didReceiveDataFrom(SPHTTPModel* /*model*/, const char* /*data*/) override {}
    // Logs the failure by function and status, never the reply's text.
    void didNotReceiveDataFrom(SPHTTPModel* model, const char* message) override;

    // A non-empty reply that is a JSON object whose "sucess" is a non-zero integer or the
    // string "1".
    bool isResponseStateSuccess(const char* data);

    static constexpr const char* FUNCTION_PREFIX = "androidv2_";

protected:
    // The fields followed by "user_local_id" with this installation's id, form-encoded.
    static std::string bodyWithLocalId(SPUrlEncoding::FormFields fields);
    // Sets itself as delegate and sends.
    void send();
    void logFailure();
};
