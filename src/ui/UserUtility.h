#pragma once

#include "app/Singleton.h"

#include <string>
#include <string_view>
#include <vector>

namespace zimo {

/// How players are shown: their names, countries and avatars. Engine thread only.
class UserUtility : public Singleton<UserUtility> {
public:
    UserUtility();

    static std::string getRandomName();
    static std::string getRandomAvtar();
    /// The device's country; empty when it is unknown.
    static std::string getUserCountry();

    /// The code itself when the table lacks it.
    std::string getCountryName(const std::string& code) const;
    /// Parallel lists, in the order of the country file. The codes are upper case.
    const std::vector<std::string>& getCountryCodes() const { return countryCodes; }
    const std::vector<std::string>& getCountryNames() const { return countryNames; }

    /// The file name or address of an avatar value. It may be anything that another player sent, so show
    /// it through `CustomImageDownloader` only.
    static std::string getAvtar(const std::string& value);
    static std::string getAvtarResource(std::string_view id);
    static bool isAvtarResource(std::string_view id);
    static bool isFbImage(std::string_view value);

private:
    std::vector<std::string> countryCodes;
    std::vector<std::string> countryNames;
};

} // namespace zimo
