/*
 * Hands each encoding call straight to the engine's FormEncoding, keeping no state, so the
 * escaping rules live in one place.
 */
#include "Space/Models/SPUrlEncoding.h"

#include "engine/FormEncoding.h"

std::string SPUrlEncoding::component(const std::string& value) {
    return engine::FormEncoding::component(value);
}

std::string SPUrlEncoding::formValue(const std::string& value) {
    return engine::FormEncoding::formValue(value);
}

std::string SPUrlEncoding::formBody(const FormFields& fields) {
    return engine::FormEncoding::formBody(fields);
}
