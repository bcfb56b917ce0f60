#pragma once

#include <cstdint>
#include <string>

#include "client/ravenshot/service/BaseResponse.h"

// A finished table (tournament, global or country rating): announced in a box until the player
// has closed that box once; the table's end date, cut to 32 bits, marks it as seen under its key.
class FinishedRatingResponse : public BaseResponse {
public:
    FinishedRatingResponse(std::string key, std::string title) : _key(std::move(key)), _title(std::move(title)) {}

protected:
    // Reads the members from "dateEnd" on and shows the box; true when it was shown.
    bool ShowBox(const nlohmann::json& json);

private:
    std::string _key;
    std::string _title;
};
