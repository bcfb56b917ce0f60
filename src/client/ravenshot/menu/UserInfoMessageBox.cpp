/*
 * Turns the stored player and the match counters into the profile's labels, and sends a nickname
 * edit out as a network request. Awake wires the buttons and subscribes to player updates; Show
 * refills the labels, returns to the first page and lets the base class show the box last. A
 * nickname edit does not write the label itself: the new name comes in through OnPlayerChanged,
 * which reads the stored player again.
 */
#include "client/ravenshot/menu/UserInfoMessageBox.h"

#include <cmath>
#include <pugixml.hpp>

#include "client/ravenshot/app/PlayerStats.h"
#include "client/ravenshot/common/CommonUtils.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/data/FlagLoader.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "client/ravenshot/menu/widgets/BarFiller.h"
#include "client/ravenshot/menu/widgets/CountryItem.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "engine/Device.h"
#include "engine/Resources.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

// The score service's longest name, in bytes.
constexpr std::size_t kMaxNicknameBytes = 32;

std::shared_ptr<engine::Sprite> Flag(std::int32_t id) { return engine::Sprite::FromTexture(FlagLoader::GetFlag(id)); }

}  // namespace

void UserInfoMessageBox::Awake() {
    BaseMessageBox::Awake();
    // The callback holds a bare this, so the subscription is kept in a member and given up in
    // OnDestroy, before an update could reach a destroyed window.
    _playerHook = MenuManager::OnPlayerUpdatedEvent().Add([this] { OnPlayerChanged(); });
    // A button's position is the number of the page it opens. The index is captured by value,
    // since the loop variable is gone when the click comes.
    for (std::size_t i = 0; i < SubWindowButtons.size(); ++i) {
        if (SubWindowButtons[i]) {
            SubWindowButtons[i]->onClick.AddListener(*this, [this, i] { ChangeView(static_cast<int>(i)); });
        }
    }
    if (EditNicknameButton) EditNicknameButton->onClick.AddListener(*this, [this] { EditNickname(); });
    if (NicknameInput) {
        NicknameInput->onEndEdit.AddListener(*this, [this](const std::string& text) { ChangeNickname(text); });
    }
    if (EditCountryButton) EditCountryButton->onClick.AddListener(*this, [this] { EditCountry(); });
    if (CancelCountryButton) CancelCountryButton->onClick.AddListener(*this, [this] { CancelCountrySelection(); });
}

void UserInfoMessageBox::OnDestroy() { _playerHook.Reset(); }

std::string UserInfoMessageBox::WinRate(int wins, int matches) {
    // This also keeps a zero match count out of the division below. Halves round up: 1 win in 8
    // matches is 12.5 and reads 13%.
    if (wins < 1 || matches < 1) return "0%";
    const long long percent = std::llround(static_cast<float>(wins) / static_cast<float>(matches) * 100.0f);
    return MenuManager::GroupDigits(percent, true) + "%";
}

std::string UserInfoMessageBox::CleanNickname(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    std::string name = text.substr(first, last - first + 1);
    // A longer name has a byte at index 32, so the cut can start by looking there. If a two-byte
    // character fills bytes 31 and 32, byte 32 is a continuation byte, the cut moves back to 31
    // and the whole character goes.
    if (name.size() <= kMaxNicknameBytes) return name;
    // Cut before the character that would pass the limit, never inside one.
    std::size_t cut = kMaxNicknameBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
    // The cut can leave a blank at the end, for example a space at byte 31, so the tail is trimmed
    // again.
    const auto end = name.find_last_not_of(" \t\r\n");
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

std::vector<UserInfoMessageBox::Country> UserInfoMessageBox::ParseCountries(const std::string& xmlText) {
    std::vector<Country> countries;
    pugi::xml_document document;
    if (!document.load_string(xmlText.c_str())) return countries;
    for (const pugi::xml_node& child : document.child("countries").children()) {
        if (child.type() != pugi::node_element) continue;
        std::string digits;
        // Underscores are dropped wherever they stand, so the element _12 gives the digits 12.
        for (const char* c = child.name(); *c; ++c) {
            if (*c != '_') digits += *c;
        }
        // Nine digits reach at most 999999999, which fits 32 bits, so std::stol cannot throw and
        // the cast loses nothing. A bad element is passed over and the rest of the list is still
        // read.
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        countries.push_back({static_cast<std::int32_t>(std::stol(digits)), child.child("name").text().as_string()});
    }
    return countries;
}

void UserInfoMessageBox::Show(std::any) {
    PlayerData* player = DataHolder::Player();
    // Without a player these labels keep their former content, while the statistics further down
    // are refreshed all the same.
    if (player) {
        if (Nickname) Nickname->SetText(player->Name);
        if (LvlText) LvlText->SetText(std::to_string(player->Level()));
        if (UserCountryIcon) UserCountryIcon->SetSprite(Flag(player->Country));
        const std::int64_t exp = player->Experience;
        // Both numbers are counted from the start of the current level. With 1500 experience, a
        // cut-off of 1000 and a cap of 3000, the text reads 500 / 2000 XP.
        const std::int64_t cut = CommonUtils::GetExpToCutOff(exp);
        const std::int64_t maximum = CommonUtils::GetExpCap(exp) - cut;
        if (ExpFiller) {
            ExpFiller->SetMaxValue(static_cast<float>(maximum));
            ExpFiller->SetValue(static_cast<float>(exp - cut));
        }
        if (ExpText) ExpText->SetText(std::to_string(exp - cut) + " / " + std::to_string(maximum) + " XP");
    }
    if (TotalMatchesValue) TotalMatchesValue->SetText(std::to_string(PlayerStats::Matches()));
    if (WinRateValue) WinRateValue->SetText(WinRate(PlayerStats::Wins(), PlayerStats::Matches()));
    if (ShotsTotalValue) ShotsTotalValue->SetText(std::to_string(PlayerStats::Shots()));
    if (BullsEyeHitsValue) BullsEyeHitsValue->SetText(std::to_string(PlayerStats::BullsEyeHits()));
    if (MissesValue) MissesValue->SetText(std::to_string(PlayerStats::Misses()));
    ChangeView(0);
    // The list must be in place before ShowCountry, which looks up the country's name in it.
    if (!_chooserBuilt) BuildCountryChooser();
    if (player) ShowCountry(player->Country);
    BaseMessageBox::Show({});
}

void UserInfoMessageBox::ChangeView(int choice) {
    // A choice without a page hides every page, and CurrentView still reports that number.
    _view = choice;
    for (std::size_t i = 0; i < ContentContainers.size(); ++i) {
        if (ContentContainers[i]) ContentContainers[i]->SetActive(static_cast<int>(i) == choice);
    }
}

void UserInfoMessageBox::BuildCountryChooser() {
    // Set before loading, so a missing or empty list is warned about once and not read again at
    // each Show.
    _chooserBuilt = true;
    engine::Device& device = GetDevice();
    const auto text = device.Resources().LoadText(CountriesFile);
    if (!text) {
        device.Log().Warning("profile: the country list " + CountriesFile + " is missing");
        return;
    }
    _countries = ParseCountries(*text);
    if (_countries.empty()) device.Log().Warning("profile: the country list " + CountriesFile + " names no country");
    // The countries are already stored at this point, so ShowCountry can name them even when no
    // rows can be made.
    if (!CountryButtonsContainer || !MakeCountryRow) return;
    for (const Country& country : _countries) {
        CustomUI::CountryItem& row = MakeCountryRow(*CountryButtonsContainer, country.name);
        row.Init(Flag(country.id), country.name, country.id, *this);
    }
}

void UserInfoMessageBox::ShowCountry(std::int32_t id) {
    // An id that is not in the list leaves the name empty, and the flag is still asked for by id.
    std::string name;
    for (const Country& country : _countries) {
        if (country.id == id) name = country.name;
    }
    if (UserCountryIcon) UserCountryIcon->SetSprite(Flag(id));
    if (CountryChooserCountryIcon) CountryChooserCountryIcon->SetSprite(Flag(id));
    if (CountryName) CountryName->SetText(name);
    if (CountryChooserCountryName) CountryChooserCountryName->SetText(name);
}

void UserInfoMessageBox::OnPlayerChanged() {
    const PlayerData* player = DataHolder::Player();
    if (!player) return;
    if (Nickname) Nickname->SetText(player->Name);
    ShowCountry(player->Country);
}

void UserInfoMessageBox::UpdatePlayerAvatar(std::shared_ptr<engine::Sprite> avatar) {
    if (UserAvatar) UserAvatar->SetSprite(std::move(avatar));
}

// Changes the label alone. The next Show or player update writes the stored name over it.
void UserInfoMessageBox::UpdatePlayerName(const std::string& name) {
    if (Nickname) Nickname->SetText(name);
}

void UserInfoMessageBox::EditNickname() {
    if (Nickname) Nickname->GetGameObject().SetActive(false);
    if (NicknameInput) {
        NicknameInput->GetGameObject().SetActive(true);
        // Sets the starting text without raising the field's change events.
        NicknameInput->SetTextWithoutNotify(Nickname ? Nickname->GetText() : std::string());
    }
}

void UserInfoMessageBox::ChangeNickname(const std::string& newNickname) {
    const std::string name = CleanNickname(newNickname);
    const PlayerData* player = DataHolder::Player();
    // A blank or unchanged name sends nothing. The comparison uses the cleaned text, so adding
    // only outer spaces is no change. The label comes back in either case and shows the old name
    // until the player data is updated.
    if (!name.empty() && player && name != player->Name) {
        NetworkingObserver::Dispatch(NetworkingEvent::Mock, RequestType::ChangeName, name);
    }
    if (Nickname) Nickname->GetGameObject().SetActive(true);
    if (NicknameInput) NicknameInput->GetGameObject().SetActive(false);
}

void UserInfoMessageBox::EditCountry() {
    if (ChangeCountryPopup) ChangeCountryPopup->SetActive(true);
}

void UserInfoMessageBox::CancelCountrySelection() {
    if (ChangeCountryPopup) ChangeCountryPopup->SetActive(false);
}

void UserInfoMessageBox::OnCountrySelected(std::shared_ptr<engine::Sprite>, const std::string&) {
    // The flag and the name follow once the service has confirmed the change (OnPlayerChanged).
    if (ChangeCountryPopup) ChangeCountryPopup->SetActive(false);
    NetworkingObserver::Dispatch(NetworkingEvent::Mock, RequestType::GetCurrentTournament, {});
}
