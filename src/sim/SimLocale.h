/*
 * Returns the system and user language codes held in its public fields, which a test may change at
 * any time.
 */
#pragma once

#include "platform/Locale.h"

#include <string>

// A locale with the codes the test sets.
class SimLocale : public Locale {
public:
    explicit SimLocale(std::string systemCode = "ENU", std::string userCode = "ENU")
        : system(std::move(systemCode)), user(std::move(userCode)) {}
    std::string SystemLanguageCode() override { return system; }
    std::string UserLanguageCode() override { return user; }

    std::string system;
    std::string user;
};
