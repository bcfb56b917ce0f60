/*
 * Fills the information window from a game's catalogue entry and shows or hides it by switching
 * its object on and off.
 */
#include "client/ui/lobby/GameInfoWindow.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// The catalogue writes line breaks as the two characters backslash and n.
std::string WithLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length test keeps the look-ahead inside the text, so a backslash at the very end is
        // copied as it is. The second step of i skips the n.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace

void GameInfoWindow::Initiate() {
    // A second call would add the close listener again.
    if (_wired) return;
    _wired = true;
    if (CloseButton) CloseButton->onClick.AddListener(*this, [this] { Hide(); });
}

void GameInfoWindow::Show(const ::GameInfoMessage& gameInfo, std::shared_ptr<engine::Sprite> logo) {
    if (GameName) GameName->SetText(gameInfo.GameName.value_or(""));
    if (GameDescription) GameDescription->SetText(WithLineBreaks(gameInfo.Description.value_or("")));
    if (GameGenre) GameGenre->SetText(gameInfo.Genre.value_or(""));
    if (GameLogo) GameLogo->SetSprite(std::move(logo));
    GetGameObject().SetActive(true);
}

void GameInfoWindow::Hide() { GetGameObject().SetActive(false); }
