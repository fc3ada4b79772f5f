#include "Promotion/AODHTTPModel.h"

#include "Promotion/AODHTTPModelDelegate.h"

AODHTTPModel::AODHTTPModel(AODHTTPModelDelegate* delegate) : delegate_(delegate) {
    SPHTTPModel::setDelegate(&relay_);
}

void AODHTTPModel::setServerAddress(const std::string& address) {
    serverAddress_ = address;
    while (!serverAddress_.empty() && serverAddress_.back() == '/') {
        serverAddress_.pop_back();
    }
}

// Nothing of the model is touched once its delegate has heard: the delegate may let it go.
void AODHTTPModel::Relay::didReceiveDataFrom(SPHTTPModel*, const char* data) {
    const std::string text(data);
    model_.delegate_->didReceiveDataFrom(&model_, &text);
}

void AODHTTPModel::Relay::didNotReceiveDataFrom(SPHTTPModel*, const char* message) {
    model_.delegate_->didNotReceiveDataFrom(&model_, message);
}
