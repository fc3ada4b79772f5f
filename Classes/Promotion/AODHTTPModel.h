#pragma once

#include "Space/Models/SPHTTPModel.h"
#include "Space/Models/SPHTTPModelDelegate.h"

#include <string>

class AODHTTPModelDelegate;

// One exchange with the promotion server: the toolkit's request model, whose outcome the
// promotion's own delegate hears. A model that goes away before its reply hears nothing of
// it.
class AODHTTPModel : public SPHTTPModel {
public:
    // Scheme and host of the promotion server; requests append their path.
    void setServerAddress(const std::string& address);
    const std::string& getServerAddress() const { return serverAddress_; }

protected:
    explicit AODHTTPModel(AODHTTPModelDelegate* delegate);

private:
    // Tells the toolkit model's outcome to the promotion's delegate.
    class Relay : public SPHTTPModelDelegate {
    public:
        explicit Relay(AODHTTPModel& model) : model_(model) {}
        void didReceiveDataFrom(SPHTTPModel* model, const char* data) override;
        void didNotReceiveDataFrom(SPHTTPModel* model, const char* message) override;

    private:
        AODHTTPModel& model_;
    };

    AODHTTPModelDelegate* delegate_;
    Relay relay_{*this};
    std::string serverAddress_;
};
