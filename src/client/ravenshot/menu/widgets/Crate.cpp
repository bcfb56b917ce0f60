/*
 * Shows a crate card and draws what an opened crate gives. A purchase request only hands the crate
 * to the confirmation box; it neither pays nor draws. Opening rolls a weapon class by its chances,
 * picks evenly among the weapons of that class, and then either dispatches the grant or shows
 * compensation. Each outcome ends by calling the completion callback, if there is one.
 */
#include "client/ravenshot/menu/widgets/Crate.h"

#include <cmath>
#include <numeric>
#include <vector>

#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/random/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Only the last three digits are split off: 1499.6 rounds to 1500 and gives "1 500", while 1234567
// gives "1234 567". Zero has no digits and gives a single space.
std::string Crate::PriceString(float price) {
    const long long whole = std::llround(price);
    const std::string digits = whole == 0 ? "" : std::to_string(std::llabs(whole));
    std::string text =
        digits.size() > 3 ? digits.substr(0, digits.size() - 3) + " " + digits.substr(digits.size() - 3) : " " + digits;
    return whole < 0 ? "-" + text : text;
}

// Adds up the chances until the sum reaches the roll. With 60, 0, 40 a roll of 61 passes 60, skips
// the empty class and stops at 100, which is class 2. A roll above the total falls to the last
// class with a chance, and a list without any chance gives class 0.
int Crate::ClassForRoll(const std::vector<int>& options, int roll) {
    int bound = 0;
    int last = 0;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i] <= 0) continue;
        bound += options[i];
        last = static_cast<int>(i);
        if (roll <= bound) return last;
    }
    return last;
}

std::pair<CurrencyType, int> Crate::Compensation(CurrencyType currency, float price, bool halve) {
    CurrencyType type = currency;
    float base = price;
    if (currency == CurrencyType::coins && price == 0.0f) type = CurrencyType::dollars;
    // The fraction is dropped before halving, and halving drops the remainder: 1501.9 becomes
    // 1501, then 750.
    int amount = static_cast<int>(std::trunc(base));
    if (halve) amount /= 2;
    return {type, amount};
}

void Crate::Awake() {
    if (BuyButton) BuyButton->onClick.AddListener(*this, [this] { BuyCrateRequest(); });
}

void Crate::OnEnable() { Refresh(); }

void Crate::Refresh() {
    // The shorter of the two lists sets the end, so spare texts keep what they had.
    for (std::size_t i = 0; i < ChanceTexts.size() && i < CrateOptions.size(); ++i) {
        if (ChanceTexts[i]) ChanceTexts[i]->SetText(std::to_string(CrateOptions[i]) + "%");
    }
    if (PriceText) PriceText->SetText(PriceString(Price));
    if (CurrencyImages[0]) CurrencyImages[0]->SetActive(ValueToPay == CurrencyType::coins);
    if (CurrencyImages[1]) CurrencyImages[1]->SetActive(ValueToPay == CurrencyType::dollars);
    if (PreviewIcon) PreviewIcon->SetSprite(Preview);
}

void Crate::BuyCrateRequest() {
    const auto type = BaseMessageBox::MessageBoxType::PurchaseConfirmation;
    if (MessageBoxManager* boxes = MessageBoxManager::Instance();
        boxes && boxes->MessageBoxes[static_cast<int>(type)]) {
        MessageBoxManager::Show(type, static_cast<IConfirmableItem*>(this));
        return;
    }
    MessageBoxManager::ShowInfoMessage("Unavailable", "Crates cannot be bought in this version.",
                                       YesNoCancelMessageBox::MessageBoxFormat::Ok, true);
}

void Crate::ShowCompensation(CurrencyType currency, float price) {
    // The upper bound is excluded, so the draw is 0 or 1, an even chance of halving.
    const bool halve = engine::Random::Current().Range(0, 2) == 0;
    const auto [type, amount] = Compensation(currency, price, halve);
    MenuManager::ShowWindow(MenuManager::WindowType::ItemRecieved, MenuManager::WindowShowMode::OnTopOfPrevious,
                            std::vector<std::any>{static_cast<int>(type), amount, std::string(CompensationSource)});
}

void Crate::OpenCrate(std::function<void(const Weapon*)> onComplete) {
    // Negative chances count as nothing, just as ClassForRoll skips them, so the roll stays within
    // the sum it walks through. A total of 100 gives rolls from 1 to 100; a total of 0 still
    // leaves the valid roll 1.
    const int total = std::accumulate(CrateOptions.begin(), CrateOptions.end(), 0,
                                      [](int sum, int option) { return sum + std::max(option, 0); });
    // Chances that do not add up to 100 keep their proportions.
    const int roll = engine::Random::Current().Range(1, std::max(total, 1) + 1);
    const int dropped = ClassForRoll(CrateOptions, roll);
    std::vector<const Weapon*> pool;
    if (const auto& weapons = DataHolder::GameWeapons()) {
        for (const Weapon& weapon : *weapons) {
            if (static_cast<int>(weapon.Class) == dropped) pool.push_back(&weapon);
        }
    }
    if (pool.empty()) {
        // Nothing of that class to give: the crate's own price comes back instead.
        GetDevice().Log().Warning("crate " + Name + ": no weapon of class " + std::to_string(dropped));
        ShowCompensation(ValueToPay, Price);
        if (onComplete) onComplete(nullptr);
        return;
    }
    const Weapon& weapon =
        *pool[static_cast<std::size_t>(engine::Random::Current().Range(0, static_cast<int>(pool.size())))];
    PlayerData* player = DataHolder::Player();
    // Without player data ownership cannot be checked, and the weapon is requested as if it were
    // new.
    if (player && player->HasWeapon(weapon.ID)) {
        // A duplicate is paid by the weapon's own price and currency, not the crate's.
        ShowCompensation(weapon.Currency, weapon.Price);
        if (onComplete) onComplete(nullptr);
        return;
    }
    NetworkingObserver::Dispatch(NetworkingEvent::CrateOpened, RequestType::AddWeapon, weapon.ID);
    if (onComplete) onComplete(&weapon);
}
