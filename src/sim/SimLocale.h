#pragma once

#include "platform/Locale.h"

#include <string>

// A locale with fixed codes.
class SimLocale : public Locale {
public:
    explicit SimLocale(std::string system = "ENU", std::string user = "ENU")
        : system_(std::move(system)), user_(std::move(user)) {}
    std::string SystemLanguageCode() override { return system_; }
    std::string UserLanguageCode() override { return user_; }

private:
    std::string system_;
    std::string user_;
};
