/*
 * Holds one catalogue entry with its pictures and merges table options into sorted lists. Initiate
 * and PostInit pass the entry's image addresses to LoadPicture, which does the download and
 * decoding for both pictures and stores the result in the member it was given. SetGameOtions works
 * apart from the downloads.
 */
#include "client/catalogue/GameInfoCache.h"

#include <algorithm>
#include <utility>

#include "client/core/ClientConfig.h"
#include "engine/Device.h"
#include "engine/image/Texture.h"
#include "engine/web/RequestOperation.h"

namespace {

// Distinct values, ascending; of values that compare equal (2.5 and 2.50) the first one stays.
template <class T>
void DistinctAscending(std::vector<T>& values) {
    // The sort has to come first, as unique drops only neighbours: 5, 2, 5 becomes 2, 5, 5 and
    // then 2, 5.
    std::stable_sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

}  // namespace

// Members are initialised in the order the class declares them, so name and id are copied before
// gameInfo is moved. Declaring GameInfo ahead of them would make them read a moved-from message.
GameInfoCache::GameInfoCache(::GameInfoMessage gameInfo)
    : GameName(gameInfo.GameName.value_or("")), GameID(gameInfo.GameId.value_or("")), GameInfo(std::move(gameInfo)) {}

engine::Task GameInfoCache::Initiate(bool /*isCached*/) {
    co_await LoadLogo(GameName, GameID, GameInfo.Icon.value_or(""));
}

engine::Task GameInfoCache::PostInit() {
    co_await LoadHowToPlay(GameName, GameID, GameInfo.InstructionsImage.value_or(""));
}

engine::Task GameInfoCache::LoadLogo(std::string, std::string, std::string imageUrl) {
    co_await LoadPicture(std::move(imageUrl), "logo", Logo);
}

engine::Task GameInfoCache::LoadHowToPlay(std::string, std::string, std::string imageUrl) {
    co_await LoadPicture(std::move(imageUrl), "how-to-play picture", HowToPlay);
}

// The picture is a reference to a member of this object, so the object has to outlive the
// download.
engine::Task GameInfoCache::LoadPicture(std::string imageUrl, const char* what,
                                        std::shared_ptr<engine::Sprite>& picture) {
    engine::Device& device = engine::Device::Current();
    engine::web::Response response = co_await engine::web::Get(imageUrl, {}, ClientConfig(device).WebTimeoutSeconds());
    std::string failure;
    if (response.Failed()) {
        failure = response.error;
    } else if (response.status < 200 || response.status >= 300) {
        failure = "HTTP " + std::to_string(response.status);
    }
    std::optional<engine::Texture> texture;
    // Decoding is tried only after a good reply, so failure keeps the first reason met.
    if (failure.empty()) {
        texture = engine::Texture::Decode(response.Bytes(), &failure);
    }
    if (!texture) {
        device.Log().Warning("The " + std::string(what) + " of " + GameName + " did not load: " + failure);
        co_return;
    }
    picture = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(std::move(*texture)), GameName);
}

// New values join those of earlier replies: buy-ins 1, 5 and a reply with 5, 2 give 1, 2, 5. Each
// list is sorted on its own, so equal positions in the buy-in and prize lists do not belong to the
// same option.
void GameInfoCache::SetGameOtions(const ResponseData<GameOptionsResponse>& reply) {
    if (reply.ServerCode != ErrorCodes::GENERAL_OK || !reply.Data || !reply.Data->GamesOptions) {
        return;
    }
    const auto& options = *reply.Data->GamesOptions;
    for (const auto& option : options) {
        AvailableBuyIn.push_back(option.BuyIn);
        PrizeList.push_back(option.Prize);
    }
    DistinctAscending(AvailableBuyIn);
    DistinctAscending(PrizeList);
    for (const auto& option : options) {
        AvailableRoomSize.push_back(option.RoomSize);
    }
    DistinctAscending(AvailableRoomSize);
}
