/*
 * Fills one country row and, when it is chosen, dispatches the country's id and then passes the
 * flag and name to the profile box.
 */
#include "client/ravenshot/menu/widgets/CountryItem.h"

#include "client/ravenshot/menu/UserInfoMessageBox.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace CustomUI {

void CountryItem::Init(std::shared_ptr<engine::Sprite> flag, std::string name, std::int32_t id,
                       UserInfoMessageBox& container) {
    _flag = std::move(flag);
    _name = std::move(name);
    _id = id;
    _container = &container;
    if (FlagImage) FlagImage->SetSprite(_flag);
    if (NameText) NameText->SetText(_name);
    if (RowButton) RowButton->onClick.AddListener(*this, [this] { ChangeCountry(); });
}

void CountryItem::ChangeCountry() {
    // No result of the dispatch is looked at here: the box is told of the choice in any case, as
    // long as it still exists.
    NetworkingObserver::Dispatch(NetworkingEvent::Mock, RequestType::ChangeCountry, _id);
    if (_container) _container->OnCountrySelected(_flag, _name);
}

}  // namespace CustomUI
