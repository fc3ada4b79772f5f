/*
 * Lets an AODHTTPFetch report its outcome; both callbacks do nothing by default, so a receiver
 * overrides only what it needs.
 */
#pragma once

#include "Promotion/AOD_FetchRequest.h"
#include "Promotion/AOD_FetchResponse.h"

#include <string>

class AODHTTPFetch;

class AODHTTPFetchDelegate {
public:
    virtual ~AODHTTPFetchDelegate() = default;
    // A reply that is a JSON object arrived.
    virtual void didReceiveFetch(AODHTTPFetch*, aoday::AOD_FetchRequest, aoday::AOD_FetchResponse,
                                 const std::string*) {}
    virtual void didNotReceiveFetch(AODHTTPFetch*) {}
};
