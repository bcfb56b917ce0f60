#pragma once

#include <memory>
#include <string>

#include "client/services/GameInfoMessage.h"
#include "client/services/SessionDataResponse.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "engine/image/Sprite.h"

namespace engine {
class GameObject;
}

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class GameInfoWindow;

// One tile of the catalogue grid: the game's logo and its players online. Only the hosted games
// can be chosen; any other shows a locked state and ignores clicks and information requests.
class GameItem : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::ui::Image> GameLogo;
    engine::Ref<engine::GameObject> LockGroup;
    engine::Ref<engine::GameObject> OnlineGroup;
    engine::Ref<engine::ui::Button> _itemButton;
    // Opens the game's information.
    engine::Ref<engine::ui::Button> _infoButton;
    engine::Ref<engine::ui::Text> OnlineText;
    engine::Ref<engine::ui::Text> AvailableOnPCText;

    std::string GameName;
    ::GameInfoMessage GameInfo;
    std::shared_ptr<engine::Sprite> HowToPlay;
    engine::Event<GameItem&> OnItemClick;

    // Any of the pointers may be null: what is not given stays as it was.
    void Initiate(const ::GameInfoMessage* gameInfo, std::shared_ptr<engine::Sprite> gameLogo,
                  std::shared_ptr<engine::Sprite> howToPlay, GameInfoWindow* gameInfoWindow);
    // value: the tile can be chosen.
    void SetLock(bool value);
    bool IsLocked() const { return _lock; }
    const std::string& GameId() const;

    void OnClick();
    void OnGetInfoClick();
    void OnUpdateData(const SessionDataResponse& data);

    // The names of the games this client hosts; only their tiles can be chosen.
    static bool IsHosted(const std::string& gameName);

private:
    engine::Ref<GameInfoWindow> _gameInfoWindow;
    engine::Subscription _updateData;
    bool _wired = false;
    bool _lock = false;
};
