#pragma once

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ravenshot/menu/BaseWindow.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class RectTransform;
class Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

struct RatingTable;
class RateLine;

// One of the four rating tables as a list of lines, with its description, the time to its reset,
// the rewards of its groups and a pinned line with the player's own entry that gives way to the
// player's row when that row scrolls over it.
class RatingWindow : public BaseWindow {
public:
    enum class RatingType : int { Tournament = 0, Country = 1, Global = 2, FBFriends = 3 };
    static constexpr int RatingTypeCount = 4;
    static constexpr const char* EmptyHeader = "Nothing to show";
    static constexpr const char* EmptyMessage = "None of your friends play this game. Invite them!";

    // The list's viewport is the container's parent.
    engine::Ref<engine::RectTransform> LinesContainer;
    // Makes one line under the container, as the scene's line template would.
    std::function<RateLine&(engine::GameObject& container)> LineTemplate;
    float LineHeight = 100.0f;
    engine::Ref<engine::ui::Text> DescriptionText;
    engine::Ref<engine::ui::Text> ResetText;
    engine::Ref<engine::GameObject> LoadingIndicator;
    std::array<engine::Ref<engine::ui::Image>, RatingTypeCount> TabImages;
    std::array<engine::Ref<engine::ui::Text>, RatingTypeCount> TabTexts;
    std::array<engine::Ref<engine::ui::Button>, RatingTypeCount> TabButtons;
    // 0 selected, 1 the others.
    std::array<std::shared_ptr<engine::Sprite>, 2> TabSprites;
    std::array<engine::Color, 2> TabTextColors{engine::Color{1, 1, 1, 1}, engine::Color{0.6f, 0.6f, 0.6f, 1}};
    engine::Ref<engine::GameObject> RewardBlock;
    std::array<engine::Ref<engine::ui::Text>, 4> RewardTexts;
    engine::Ref<RateLine> PinnedLine;

    static RatingTable& TableOf(RatingType type);
    // A table the score service has reported: rated tables carry their dates; the friends table is
    // always there, empty without friends.
    static bool HasTable(RatingType type);

    void OnShown(std::any args) override;
    void ChangeRatingView(RatingType type);
    void OnRatingsLoaded();
    void OnRatingScroll(float position);

    RatingType Shown() const { return _shown; }
    const std::vector<engine::Ref<RateLine>>& Lines() const { return _lines; }
    RateLine* OwnLineInList() const { return _ownLine.Get(); }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void UpdateTable();
    void HideAll();
    void OfferEmptyTableBox();

    RatingType _shown = RatingType::Global;
    std::vector<engine::Ref<RateLine>> _lines;
    engine::Ref<RateLine> _ownLine;
    float _lastContainerY = 0.0f;
    bool _emptyBoxOpen = false;
};
