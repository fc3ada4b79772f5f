/*
 * Owns the installed service in a function-local static; installing another destroys the former
 * one, so pointers from `getInstance` must not be kept across that.
 */
#include "Online/FacebookService.h"

std::unique_ptr<FacebookService>& FacebookService::slot() {
    static std::unique_ptr<FacebookService> service;
    return service;
}

void FacebookService::install(std::unique_ptr<FacebookService> service) {
    slot() = std::move(service);
}

FacebookService* FacebookService::getInstance() {
    return slot().get();
}
