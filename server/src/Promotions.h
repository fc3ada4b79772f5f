#pragma once

#include "ApiReply.h"
#include "FormBody.h"
#include "LevelStore.h"

#include <optional>
#include <string>

namespace lumora_server {

struct PromotionRow {
    std::string promoId;
    std::string fieldsJson; // compact JSON object of string members
};

// A promotion as an operator writes it: a JSON object whose members are reply members of
// the fetch ("promo_id" required, every value a string). Empty with `error` otherwise.
std::optional<PromotionRow> checkPromotion(const std::string& json, std::string& error);

// The promotion server: "/aod_lum/" hands out the newest active promotion, or
// {"ad_show":"0"} when there is none; "/aod/write/" records the player's yes or no.
class PromotionApi {
public:
    explicit PromotionApi(LevelStore& store) : store_(store) {}

    ApiReply fetch(const FormBody& form);
    ApiReply write(const FormBody& form);

private:
    LevelStore& store_;
};

} // namespace lumora_server
