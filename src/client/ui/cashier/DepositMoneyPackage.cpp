/*
 * Fills a deposit tile in stages: Clear blanks it, SetData checks the package and writes the
 * texts, SetImage fetches the picture, and ShowUI makes the tile visible and clickable.
 * DepositWindow drives this order and finishes each stage for its tiles before the next. The bonus
 * flag links the stages: SetData decides it, ShowUI reveals the badge by it.
 */
#include "client/ui/cashier/DepositMoneyPackage.h"

#include <memory>
#include <optional>

#include "client/core/ClientConfig.h"
#include "client/ui/cashier/CashierText.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/web/RequestOperation.h"

namespace {

void Enable(engine::Behaviour* behaviour, bool enabled) {
    if (behaviour) behaviour->SetEnabled(enabled);
}

}  // namespace

void DepositMoneyPackage::Initiate() {
    if (_wired || !_buyButton) return;
    _wired = true;
    _buyButton->onClick.AddListener(*this, [this] {
        // The id is read at the time of the click, so this one listener serves whatever package
        // the tile holds after a reload.
        if (_buyable) buyClicked.Raise(id);
    });
}

void DepositMoneyPackage::Clear() {
    _buyable = false;
    _isBonus = false;
    Enable(_bonusText.Get(), false);
    Enable(_background.Get(), false);
    Enable(_paypalImage.Get(), false);
    Enable(_buyButton.Get(), false);
    Enable(_bonusImage.Get(), false);
    Enable(_bonusAmount.Get(), false);
    // A fully transparent colour hides the previous picture. It stays until SetImage succeeds, so
    // a failed download never shows an old one.
    if (_image) _image->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    if (_amount) _amount->SetText("");
    if (_price) _price->SetText("");
    id.clear();
    imageUrl.clear();
    if (_buyButton) _buyButton->GetGameObject().SetActive(false);
}

bool DepositMoneyPackage::SetData(const RealMoneyPackage& packageData) {
    const std::optional<engine::Decimal> amount = engine::Decimal::Parse(packageData.Amount.value_or(""));
    const std::optional<engine::Decimal> price = engine::Decimal::Parse(packageData.Price.value_or(""));
    // The bonus is what the package credits beyond its price: amount 25 and price 20 give 5, while
    // equal values give 0 and no badge.
    const std::optional<engine::Decimal> bonus = amount && price ? amount->Subtract(*price) : std::nullopt;
    // This return comes before the first write, so a refused package changes nothing on the tile.
    if (!bonus) return false;
    id = packageData.Id.value_or("");
    imageUrl = packageData.ImageUrl.value_or("");
    _isBonus = bonus->Sign() > 0;
    const std::string payPalAmount = packageData.PayPalAmount.value_or("");
    if (_isBonus) {
        if (_bonusAmount) _bonusAmount->SetText("$" + CashierText::Plain(*bonus));
        if (_amount) {
            _amount->SetText("Pay $" + payPalAmount + "\n<b>and get " + packageData.Amount.value_or("") + "</b>");
        }
    } else if (_amount) {
        _amount->SetText("Pay $" + payPalAmount);
    }
    return true;
}

engine::Task DepositMoneyPackage::SetImage() {
    engine::Device& device = GetDevice();
    // The coroutine keeps its own copy of the address, since Clear may empty the member while the
    // download is suspended.
    const std::string url = imageUrl;
    engine::web::Response response = co_await engine::web::Get(url, {}, ClientConfig(device).WebTimeoutSeconds());
    std::string failure;
    if (response.Failed()) {
        failure = response.error;
    } else if (response.status < 200 || response.status >= 300) {
        failure = "HTTP " + std::to_string(response.status);
    }
    std::optional<engine::Texture> texture;
    // Decoding is tried only after a good response and writes its own reason into failure, so
    // transport, status and decoding errors all leave through the one exit below.
    if (failure.empty()) texture = engine::Texture::Decode(response.Bytes(), &failure);
    if (!texture) {
        device.Log().Warning("The picture of package " + id + " did not load: " + failure);
        co_return;
    }
    if (_image) {
        _image->SetSprite(engine::Sprite::FromTexture(std::make_shared<engine::Texture>(std::move(*texture)), id));
        _image->SetColor(engine::Color::White());
    }
}

void DepositMoneyPackage::ShowUI() {
    Enable(_paypalImage.Get(), true);
    if (_buyButton) {
        _buyButton->GetGameObject().SetActive(true);
        _buyButton->SetEnabled(true);
    }
    Enable(_background.Get(), true);
    _buyable = true;
    if (_isBonus) {
        Enable(_bonusText.Get(), true);
        Enable(_bonusImage.Get(), true);
        Enable(_bonusAmount.Get(), true);
    }
}
