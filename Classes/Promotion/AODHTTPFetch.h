#pragma once

#include "Promotion/AODHTTPModel.h"
#include "Promotion/AODHTTPModelDelegate.h"
#include "Promotion/AOD_FetchRequest.h"

class AODHTTPFetchDelegate;

// Asks the promotion server whether, and how, to show a banner.
class AODHTTPFetch : public AODHTTPModel, public AODHTTPModelDelegate {
public:
    static AODHTTPFetch* create();

    // "&user_id=…&first_launch=0|1&platform=…", values form-encoded.
    std::string getParams() override;
    std::string getUrl() override;
    virtual std::string getFunction() { return {}; }
    void didReceiveDataFrom(AODHTTPModel* model, const std::string* text) override;
    void didNotReceiveDataFrom(AODHTTPModel* model, const std::string& message) override;
    virtual AODHTTPFetchDelegate* getFetchDelegate() { return fetchDelegate_; }
    virtual void setFetchDelegate(AODHTTPFetchDelegate* delegate) { fetchDelegate_ = delegate; }
    virtual aoday::AOD_FetchRequest getFetchRequestInfo() { return requestInfo_; }
    virtual void setFetchRequestInfo(aoday::AOD_FetchRequest info) {
        requestInfo_ = std::move(info);
    }

    void performHttpRequest(aoday::AOD_FetchRequest request);
    // True only the first time it is asked on this installation.
    bool firstLaunch();

private:
    AODHTTPFetch() : AODHTTPModel(this) {}

    AODHTTPFetchDelegate* fetchDelegate_ = nullptr;
    aoday::AOD_FetchRequest requestInfo_;
};
