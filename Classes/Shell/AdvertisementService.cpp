/*
 * Keeps the one installed service in a function-local static. Installing another destroys the
 * former, so pointers from `getInstance` must not outlive an `install`.
 */
#include "Shell/AdvertisementService.h"

std::unique_ptr<AdvertisementService>& AdvertisementService::slot() {
    static std::unique_ptr<AdvertisementService> service;
    return service;
}

void AdvertisementService::install(std::unique_ptr<AdvertisementService> service) {
    slot() = std::move(service);
}

AdvertisementService* AdvertisementService::getInstance() {
    return slot().get();
}
