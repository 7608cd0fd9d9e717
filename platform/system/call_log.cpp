// The call log and fault injection shared by every stand-in: tests read what
// was called and make chosen calls fail to reach the modules' error paths.
#include <string.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/system/platform.h"
#include "platform/system/platform_internal.h"

// A long demo logs every frame; past this size the oldest half is dropped.
static const size_t CALL_LOG_LIMIT = 1u << 20;

struct failure_rule {
    std::string name;
    int32_t result;
    int32_t remaining; // calls until the failing one; 0: every call fails
};

static std::mutex log_lock;
static std::string call_log;
static std::vector<failure_rule> failure_rules;

void platform_log_call(const char* what)
{
    std::lock_guard<std::mutex> hold(log_lock);
    call_log += what ? what : "";
    call_log += '\n';
    if (call_log.size() > CALL_LOG_LIMIT) {
        size_t cut = call_log.find('\n', call_log.size() / 2);
        call_log.erase(0, cut == std::string::npos ? call_log.size() : cut + 1);
    }
}

const char* platform_call_log(void)
{
    std::lock_guard<std::mutex> hold(log_lock);
    return call_log.c_str();
}

void platform_clear_call_log(void)
{
    std::lock_guard<std::mutex> hold(log_lock);
    call_log.clear();
}

void platform_fail_call(const char* name, int32_t result, int32_t nth)
{
    if (name == nullptr || nth < 0)
        return;
    std::lock_guard<std::mutex> hold(log_lock);
    for (failure_rule& rule : failure_rules) {
        if (rule.name == name) {
            rule.result = result;
            rule.remaining = nth;
            return;
        }
    }
    failure_rules.push_back({name, result, nth});
}

int32_t platform_injected_result(const char* name, int32_t* result)
{
    if (name == nullptr)
        return 0;
    std::lock_guard<std::mutex> hold(log_lock);
    for (size_t k = 0; k < failure_rules.size(); ++k) {
        failure_rule& rule = failure_rules[k];
        if (rule.name != name)
            continue;
        int32_t value = rule.result;
        if (rule.remaining > 1) {
            --rule.remaining;
            return 0;
        }
        if (rule.remaining == 1)
            failure_rules.erase(failure_rules.begin() + (ptrdiff_t)k);
        if (result != nullptr)
            *result = value;
        return 1;
    }
    return 0;
}

void platform_clear_failures(void)
{
    std::lock_guard<std::mutex> hold(log_lock);
    failure_rules.clear();
}

void reset_call_log(void)
{
    platform_clear_failures();
    platform_clear_call_log();
}
