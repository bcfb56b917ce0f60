/*
 * Builds two addresses from settings and typed text: a mailto address for the support mail and a
 * request for a static map picture. Both pass their variable parts through MyEscapeURL, which
 * refines the form-style result of FormEscape. A missing support address or map base is logged and
 * ends that action, leaving the rest of the window usable. The map is fetched in a task, so the
 * window keeps running while it waits.
 */
#include "client/ui/account/ContactWindow.h"

#include "client/core/ClientConfig.h"
#include "client/ui/account/WhatsUpController.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/image/Texture.h"
#include "engine/ui/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/web/RequestOperation.h"

namespace {

// An unset field counts as empty text, so the mail can still be composed.
std::string TextOf(const engine::Ref<engine::ui::InputField>& input) {
    return input ? input->GetText() : std::string();
}

// The query of the map request, in its order.
constexpr const char* kMapQuery =
    "/maps/api/staticmap?center=Brooklyn+Bridge,New+York,NY&zoom=13&size=600x300&maptype=roadmap"
    "&markers=color:blue%7Clabel:S%7C40.702147,-74.015794"
    "&markers=color:green%7Clabel:G%7C40.711614,-74.012318"
    "&markers=color:red%7Clabel:C%7C40.718217,-73.998284"
    "&key=";

// Works byte by byte: letters, digits and - _ . ~ pass through, a space becomes a plus, and the
// rest becomes a percent sign with two hex digits.
std::string FormEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed; without the cast a byte above 0x7F could shift to a negative
        // index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_' || byte == '.' || byte == '~') {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            // The high half comes first: the two UTF-8 bytes C3 A9 of "é" give "%C3%A9", with C3
            // split into 12 and 3.
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace

void ContactWindow::Initiate(IShowableManager& manager) {
    UiWindow::Initiate(manager);
    if (_sendButton) _sendButton->onClick.AddListener(*this, [this] { OnSendButton(); });
    if (ExitButton) ExitButton->onClick.AddListener(*this, [this] { OnBackPressed(); });
    if (MapButton) MapButton->onClick.AddListener(*this, [this] { LoadMap(); });
    if (ChatPanel) ChatPanel->Initiate();
    if (_email) _email->onValueChanged.AddListener(*this, [this](const std::string& text) { OnValidateEmeil(text); });
}

void ContactWindow::OnBackPressed() {
    if (IShowableManager* manager = ShowableManager()) manager->Show<MainWindow>();
}

std::string ContactWindow::MyEscapeURL(std::string_view text) {
    std::string escaped = FormEscape(text);
    std::string out;
    out.reserve(escaped.size());
    for (const char c : escaped) {
        // A plus found here can only stand for a space, because a typed one is already "%2B". So
        // "a +b" goes through "a+%2Bb" to "a%20%2Bb".
        if (c == '+') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

void ContactWindow::OnSendButton() {
    const std::string support = ClientConfig(GetDevice()).SupportMail();
    if (support.empty()) {
        GetDevice().Log().Warning("ContactWindow :: no support address is set (supportMail).");
        return;
    }
    const std::string subject = MyEscapeURL(TextOf(_subject));
    // The labels and line breaks are escaped together with the typed texts: a newline travels as
    // %0A, and a typed "&" becomes %26 instead of ending the body field.
    const std::string body =
        MyEscapeURL("From:" + TextOf(_userName) + "\nEmail:" + TextOf(_email) + "\nMessage: " + TextOf(_message));
    engine::Application::Of(GetDevice()).OpenURL("mailto:" + support + "?subject=" + subject + "&body=" + body);
}

void ContactWindow::LoadMap() { StartTask(Map()); }

engine::Task ContactWindow::Map() {
    const ClientConfig config(GetDevice());
    const std::string base = config.StaticMapBaseUrl();
    if (base.empty()) {
        GetDevice().Log().Warning("ContactWindow :: no static map service is set (staticMapBaseUrl).");
        co_return;
    }
    // The query starts with a slash, so a base ending in one would double it. It ends with
    // "&key=", so the key has to follow directly.
    _url = base + kMapQuery + MyEscapeURL(config.StaticMapKey());
    engine::web::RequestOperation request = engine::web::Get(_url);
    // The task is suspended here until the response arrives; the picture shown before stays up
    // meanwhile.
    const engine::web::Response response = co_await request;
    // Whatever came replaces the picture; bytes that are no picture leave it empty.
    std::optional<engine::Texture> texture = engine::Texture::Decode(response.Bytes());
    if (_mapImage) _mapImage->SetTexture(texture ? std::make_shared<engine::Texture>(std::move(*texture)) : nullptr);
}
