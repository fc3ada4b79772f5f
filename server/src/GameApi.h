#pragma once

#include "ApiReply.h"
#include "FormBody.h"
#include "LevelStore.h"

#include <string>

namespace lumora_server {

// The game's functions ("androidv2_" + name): reads the body keys, applies the rules of
// the store and writes the reply members the game reads.
class GameApi {
public:
    explicit GameApi(LevelStore& store) : store_(store) {}

    ApiReply call(const std::string& function, const FormBody& form);
    bool knows(const std::string& function) const;

private:
    using Handler = ApiReply (GameApi::*)(const FormBody&);
    static Handler handlerOf(const std::string& function);

    ApiReply getLevels(const FormBody& form);
    ApiReply getRandomLevel(const FormBody& form);
    ApiReply getSpecificLevel(const FormBody& form);
    ApiReply publishLevel(const FormBody& form);
    ApiReply updateLevel(const FormBody& form);
    ApiReply deleteLevel(const FormBody& form);
    ApiReply getFavouriteLevels(const FormBody& form);
    ApiReply getTopLevel(const FormBody& form);
    ApiReply getTimeChallenge(const FormBody& form);
    ApiReply getTopLevelInfo(const FormBody& form);
    ApiReply postChallengeResults(const FormBody& form);

    LevelStore& store_;
};

} // namespace lumora_server
