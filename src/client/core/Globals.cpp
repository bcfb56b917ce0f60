/*
 * Builds the platform server's address from the current device's settings and serves the country
 * table, which is compiled in from an include file and shared by all callers.
 */
#include "client/core/Globals.h"

#include "client/core/ClientConfig.h"

namespace Tarnwick {

std::string Globals::SERVER_IP() { return "https://" + ClientConfig::Current().ServerHost(); }

const std::vector<std::pair<std::string, std::string>>& Globals::CountriesKeyRows() {
    static const std::vector<std::pair<std::string, std::string>> rows = {
#include "client/core/CountriesTable.inc"
    };
    return rows;
}

const std::unordered_map<std::string, std::string>& Globals::CountriesKey() {
    // Built once, on the first call, from the ordered rows; the returned reference stays valid
    // afterwards.
    static const std::unordered_map<std::string, std::string> table(CountriesKeyRows().begin(),
                                                                    CountriesKeyRows().end());
    return table;
}

std::string Globals::CountryCodeOf(std::string_view countryName) {
    const auto& table = CountriesKey();
    auto it = table.find(std::string(countryName));
    return it == table.end() ? std::string() : it->second;
}

}  // namespace Tarnwick
