#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/framework/LoadingWindow.h"
#include "client/ui/framework/UiManager.h"
#include "client/ui/lobby/MenuSceneManager.h"
#include "engine/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "scenes/MenuWindows.h"
#include "scenes/SceneRegistry.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

// Light enough to show the window below, and it stops the pointer.
constexpr engine::Color kLoadingShade{0.0f, 0.0f, 0.0f, 0.3f};

// The shared back button, in the top left corner; windows say whether it shows.
engine::GameObject& AddBackButton(Widgets& ui, engine::GameObject& manager) {
    engine::GameObject& back = ui.Button("BackButton", manager, {0.0f, 0.0f}, {}, {120.0f, 120.0f}).GetGameObject();
    engine::RectTransform& rect = *engine::RectTransform::Of(back);
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    back.SetActive(false);
    return back;
}

}  // namespace

void BuildMenu(engine::Device& device) {
    Widgets ui(device);
    engine::GameObject& canvas = ui.Screen("Canvas");
    engine::GameObject& managerObject = ui.Fill("UiManager", canvas);
    auto& uiManager = managerObject.AddComponent<UiManager>();

    // Later children lie over earlier ones: the windows, the back button over them, then the
    // loading windows over everything, so that the loading popup takes every click while it is up.
    BuildMenuWindows(device, managerObject);
    uiManager._backButton = &AddBackButton(ui, managerObject);
    ui.Window<LoadingWindow>("LoadingWindow", managerObject, WindowShow::Instant);
    auto& popup = ui.Window<LoadingPopup>("LoadingPopup", managerObject, WindowShow::Instant);
    ui.Shade("Shade", popup.GetGameObject(), kLoadingShade);

    device.CreateObject("MenuSceneManager")->AddComponent<MenuSceneManager>()._uiManager = &uiManager;
}

}  // namespace scenes
