#pragma once

#include <string>

// The language of the system and of the user, each as a three-letter code of the kind
// "DEU", "DES", "CHT", "ENU" (empty when unknown).
class Locale {
public:
    virtual ~Locale() = default;
    virtual std::string SystemLanguageCode() = 0;
    virtual std::string UserLanguageCode() = 0;
};
