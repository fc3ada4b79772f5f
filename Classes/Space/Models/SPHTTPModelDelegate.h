#pragma once

class SPHTTPModel;

// Told the outcome of a request model's exchange, on the main thread.
class SPHTTPModelDelegate {
public:
    virtual ~SPHTTPModelDelegate() = default;

    // A reply with status 200 arrived; the model's response document holds it parsed.
    virtual void didReceiveDataFrom(SPHTTPModel* /*model*/, const char* /*data*/) {}
    // The request failed: no reply, a status other than 200, or a reply too large to read.
    virtual void didNotReceiveDataFrom(SPHTTPModel* /*model*/, const char* /*message*/) {}
};
