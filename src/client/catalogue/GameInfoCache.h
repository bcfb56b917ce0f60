#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/services/GameInfoMessage.h"
#include "client/services/GameOptionsResponse.h"
#include "client/services/ResponseData.h"
#include "engine/Decimal.h"
#include "engine/Task.h"
#include "engine/image/Sprite.h"

// What the client keeps of one catalogue entry: its pictures once downloaded and the table
// options the platform has offered for it so far in this run.
class GameInfoCache {
public:
    explicit GameInfoCache(::GameInfoMessage gameInfo);

    std::string GameName;
    std::string GameID;
    ::GameInfoMessage GameInfo;
    // None until downloaded.
    std::shared_ptr<engine::Sprite> Logo;
    std::shared_ptr<engine::Sprite> HowToPlay;
    // Distinct and ascending; they only grow during the run.
    std::vector<engine::Decimal> AvailableBuyIn;
    std::vector<std::int32_t> AvailableRoomSize;
    std::vector<engine::Decimal> PrizeList;

    // Downloads the logo (the flag is not used).
    engine::Task Initiate(bool isCached);
    // Downloads the how-to-play picture.
    engine::Task PostInit();
    // One download each. A failed one is logged and leaves the picture as it was.
    engine::Task LoadLogo(std::string gameName, std::string gameID, std::string imageUrl);
    engine::Task LoadHowToPlay(std::string gameName, std::string gameID, std::string imageUrl);

    // Adds the options of a reply with code 1; any other reply changes nothing.
    void SetGameOtions(const ResponseData<GameOptionsResponse>& reply);

private:
    engine::Task LoadPicture(std::string imageUrl, const char* what, std::shared_ptr<engine::Sprite>& picture);
};
