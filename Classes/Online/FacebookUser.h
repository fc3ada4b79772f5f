#pragma once

#include <string>

// A Facebook user as the service hands it out.
struct FacebookUser {
    std::string id;
    std::string name;
    std::string firstName;
    std::string lastName;
    bool isInstalled = false;
};
