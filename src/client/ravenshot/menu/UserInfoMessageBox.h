#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ravenshot/menu/BaseMessageBox.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class Image;
class InputField;
class Text;
}  // namespace ui
}  // namespace engine

class BarFiller;
namespace CustomUI {
class CountryItem;
}

// The local player's profile: nickname (editable), avatar, country (changeable), level and
// experience, and the match statistics, on tabbed pages. Name and country changes are asked of the
// score service and shown once it has confirmed them.
class UserInfoMessageBox : public BaseMessageBox {
public:
    struct Country {
        std::int32_t id = 0;
        std::string name;
    };

    std::vector<engine::Ref<engine::GameObject>> ContentContainers;
    std::vector<engine::Ref<engine::ui::Button>> SubWindowButtons;
    engine::Ref<engine::ui::Image> UserAvatar;
    engine::Ref<engine::ui::Image> UserCountryIcon;
    engine::Ref<engine::ui::Text> CountryName;
    engine::Ref<engine::ui::Text> Nickname;
    engine::Ref<engine::ui::InputField> NicknameInput;
    engine::Ref<engine::ui::Button> EditNicknameButton;
    engine::Ref<BarFiller> ExpFiller;
    engine::Ref<engine::ui::Text> LvlText;
    engine::Ref<engine::ui::Text> ExpText;
    engine::Ref<engine::ui::Text> TotalMatchesValue;
    engine::Ref<engine::ui::Text> WinRateValue;
    engine::Ref<engine::ui::Text> ShotsTotalValue;
    engine::Ref<engine::ui::Text> BullsEyeHitsValue;
    engine::Ref<engine::ui::Text> MissesValue;
    engine::Ref<engine::GameObject> ChangeCountryPopup;
    engine::Ref<engine::ui::Button> EditCountryButton;
    engine::Ref<engine::ui::Button> CancelCountryButton;
    engine::Ref<engine::GameObject> CountryButtonsContainer;
    // The resource of the country list.
    std::string CountriesFile = "XML/menu_countries";
    engine::Ref<engine::ui::Image> CountryChooserCountryIcon;
    engine::Ref<engine::ui::Text> CountryChooserCountryName;
    // Makes one country row under the container (the scene's row template).
    std::function<CustomUI::CountryItem&(engine::GameObject& container, const std::string& name)> MakeCountryRow;

    void Show(std::any args) override;
    void ChangeView(int choice);
    void UpdatePlayerAvatar(std::shared_ptr<engine::Sprite> avatar);
    void UpdatePlayerName(const std::string& name);
    void EditNickname();
    void ChangeNickname(const std::string& newNickname);
    void EditCountry();
    void CancelCountrySelection();
    void OnCountrySelected(std::shared_ptr<engine::Sprite> newCountryIcon, const std::string& newCountryName);

    int CurrentView() const { return _view; }

    // "0%" without a game or below half a percent, else the rounded percentage with thousands
    // grouping.
    static std::string WinRate(int wins, int matches);
    // The nickname as the service takes it: spaces trimmed, at most its byte length, whole
    // characters; empty when nothing is left.
    static std::string CleanNickname(const std::string& text);
    // The countries of the list, in document order; elements whose name is not "_<id>" are
    // skipped.
    static std::vector<Country> ParseCountries(const std::string& xmlText);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPlayerChanged();
    void BuildCountryChooser();
    void ShowCountry(std::int32_t id);

    engine::Subscription _playerHook;
    std::vector<Country> _countries;
    bool _chooserBuilt = false;
    int _view = 0;
};
