/*
 * Checks what a window does with events raised by the subwindow it holds. A game-start event from
 * the card makes the menu window replace the card with the lobby, while a scene request travels up
 * to the manager and leaves the card in place. The object tree is built by hand on a bare device;
 * each test calls Initiate before the first Show and steps frames before it looks at the outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "client/core/SceneType.h"
#include "client/ui/framework/Animatable.h"
#include "client/ui/framework/GameFindShowConfig.h"
#include "client/ui/lobby/GameLobby.h"
#include "client/ui/framework/GameStartUiEventArgs.h"
#include "client/ui/framework/SceneRequestEventArgs.h"
#include "client/ui/lobby/StartGameSubwindow.h"
#include "client/ui/framework/UiManager.h"
#include "client/ui/lobby/MenuWindow.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {

// A menu window holding the start-game card and the lobby, under a window manager.
class MenuWindowTest : public testing::Test {
public:
    MenuWindowTest() {
        // Lives until the constructor ends, so the whole tree is put together within one batch.
        engine::Device::AwakeBatch batch(device);
        engine::GameObject& root = engine::RectTransform::Create(device, "UiManager").GetGameObject();
        manager = &root.AddComponent<UiManager>();
        menu = &Item<MenuWindow>("MenuWindow", root);
        card = &Item<StartGameSubwindow>("StartGameSubwindow", menu->GetGameObject());
        lobby = &Item<GameLobby>("GameLobby", menu->GetGameObject());
    }

    // The object is made inactive before T is added, so a window joins it hidden and stays so
    // until a Show. Animatable goes on first and is already there when T arrives.
    template <class T>
    T& Item(const std::string& name, engine::GameObject& parent) {
        engine::GameObject& object = engine::RectTransform::Create(device, name, &parent).GetGameObject();
        object.AddComponent<Animatable>();
        object.SetActive(false);
        return object.AddComponent<T>();
    }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) device.Step();
    }

    engine::Device device;
    // Declared after the device because it is built from it; members are destroyed in reverse
    // order, so the scope ends first.
    engine::Device::Scope scope{device};
    UiManager* manager = nullptr;
    MenuWindow* menu = nullptr;
    StartGameSubwindow* card = nullptr;
    GameLobby* lobby = nullptr;
};

TEST_F(MenuWindowTest, TheCardsStartOpensTheLobbyInsideTheWindow) {
    manager->Initiate();
    manager->Show<MenuWindow>();
    menu->Show<StartGameSubwindow>();
    Steps(3);
    auto search = std::make_shared<GameFindShowConfig>();
    // The test never shows the lobby itself: raising the event on the card is all that brings it
    // up.
    card->InvokeCustomEvent(GameStartUiEventArgs(card, search));
    Steps(3);
    EXPECT_EQ(menu->CurrentSubwindow(), lobby);
    EXPECT_TRUE(lobby->GetGameObject().ActiveSelf());
    EXPECT_FALSE(card->GetGameObject().ActiveSelf());
}

TEST_F(MenuWindowTest, OtherEventsOfTheCardOnlyGoUp) {
    manager->Initiate();
    std::optional<SceneType> requested;
    engine::Subscription subscription = manager->SceneLoadRequest.Add([&](SceneType scene) { requested = scene; });
    manager->Show<MenuWindow>();
    menu->Show<StartGameSubwindow>();
    Steps(3);
    // requested stays empty until the manager's event fires, so its value proves that the request
    // reached the top.
    card->InvokeCustomEvent(SceneRequestEventArgs(card, SceneType::splash));
    Steps(3);
    EXPECT_EQ(requested, SceneType::splash);
    EXPECT_EQ(menu->CurrentSubwindow(), card);
    EXPECT_FALSE(lobby->GetGameObject().ActiveSelf());
}

}  // namespace
