#pragma once

#include <functional>
#include <string>
#include <vector>

// Calls into the host activity by method name. The host registers its methods at start-up;
// a call of a method that is not registered does nothing (a boolean query yields false).
// Main thread only.
class NativeHelper {
public:
    using Method = std::function<void(const std::vector<std::string>& arguments)>;
    using BoolMethod = std::function<bool()>;

    static void registerMethod(const std::string& name, Method method);
    static void registerBoolMethod(const std::string& name, BoolMethod method);
    static void unregisterAll();

    static void callFunc(const char* name);
    static void callFuncStr(const char* name, const char* first);
    static void callFuncStr(const char* name, const char* first, const char* second);
    static void callFuncStr(const char* name, const char* first, const char* second,
                            const char* third);
    static bool getBoolFromFunc(const char* name);

private:
    static void call(const char* name, std::vector<std::string> arguments);
};
