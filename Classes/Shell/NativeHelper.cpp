/*
 * Lets code call methods by name without knowing who provides them. The callFunc() and
 * callFuncStr() forms pack their arguments into strings for call(), while yes-or-no questions use
 * a table of their own, so one name can stand in both. A name with no method does nothing, or
 * answers false.
 */
#include "Shell/NativeHelper.h"

#include <map>

namespace {

struct Methods {
    // The transparent comparison lets find() take a string_view without building a string first.
    std::map<std::string, NativeHelper::Method, std::less<>> plain;
    std::map<std::string, NativeHelper::BoolMethod, std::less<>> boolean;
};

Methods& methods() {
    // Created on first use, so registering works even from another file's static initialiser.
    static Methods registered;
    return registered;
}

std::string copiedText(const char* text) {
    return text != nullptr ? std::string(text) : std::string();
}

} // namespace

void NativeHelper::registerMethod(const std::string& name, Method method) {
    // Registering a name again replaces its method; an empty method counts as none when called.
    methods().plain[name] = std::move(method);
}

void NativeHelper::registerBoolMethod(const std::string& name, BoolMethod method) {
    methods().boolean[name] = std::move(method);
}

void NativeHelper::unregisterAll() {
    methods().plain.clear();
    methods().boolean.clear();
}

void NativeHelper::call(const char* name, std::vector<std::string> arguments) {
    if (name == nullptr) {
        return;
    }
    const auto found = methods().plain.find(std::string_view(name));
    if (found == methods().plain.end() || !found->second) {
        return;
    }
    // A copy, so a method may register or unregister methods while it runs.
    const Method method = found->second;
    method(arguments);
}

void NativeHelper::callFunc(const char* name) {
    call(name, {});
}

void NativeHelper::callFuncStr(const char* name, const char* first) {
    // A null text becomes an empty string, so the method still receives the expected number of
    // arguments.
    call(name, {copiedText(first)});
}

void NativeHelper::callFuncStr(const char* name, const char* first, const char* second) {
    call(name, {copiedText(first), copiedText(second)});
}

void NativeHelper::callFuncStr(const char* name, const char* first, const char* second,
                               const char* third) {
    call(name, {copiedText(first), copiedText(second), copiedText(third)});
}

bool NativeHelper::getBoolFromFunc(const char* name) {
    if (name == nullptr) {
        return false;
    }
    const auto found = methods().boolean.find(std::string_view(name));
    if (found == methods().boolean.end() || !found->second) {
        return false;
    }
    // Copied for the same reason as in call(): the table may change while the method runs.
    const BoolMethod method = found->second;
    return method();
}
