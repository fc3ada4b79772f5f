#pragma once

#include <string>

class AODHTTPModel;

class AODHTTPModelDelegate {
public:
    virtual ~AODHTTPModelDelegate() = default;
    // A reply with status 200; the model holds it parsed.
    virtual void didReceiveDataFrom(AODHTTPModel*, const std::string*) {}
    virtual void didNotReceiveDataFrom(AODHTTPModel*, const std::string&) {}
};
