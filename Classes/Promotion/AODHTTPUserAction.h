#pragma once

#include "Promotion/AODHTTPModel.h"
#include "Promotion/AODHTTPModelDelegate.h"
#include "Promotion/AODTypes.h"

// Tells the promotion server what the player answered; the reply changes nothing.
class AODHTTPUserAction : public AODHTTPModel, public AODHTTPModelDelegate {
public:
    static AODHTTPUserAction* create();

    // "action=yes" or "action=no"; empty for any other choice.
    std::string getParams() override;
    std::string getUrl() override;
    virtual std::string getFunction() { return "write"; }
    void didReceiveDataFrom(AODHTTPModel*, const std::string*) override {}
    void didNotReceiveDataFrom(AODHTTPModel*, const std::string&) override {}

    void performHttpPost(HTTP_USER_ACTION::SELECT select);

private:
    AODHTTPUserAction() : AODHTTPModel(this) {}

    int select_ = 0;
};
