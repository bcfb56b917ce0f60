#include <string>

#include "client/ui/framework/Animatable.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/framework/LoadingWindow.h"
#include "client/ui/framework/UiManager.h"
#include "client/ui/lobby/MenuSceneManager.h"
#include "engine/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/MenuWindows.h"
#include "scenes/SceneRegistry.h"

namespace scenes {

namespace {

// A rectangle that fills its parent.
engine::RectTransform& FullScreen(engine::Device& device, std::string name, engine::GameObject* parent) {
    engine::RectTransform& rect = engine::RectTransform::Create(device, std::move(name), parent);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

// A window named as its type, inactive until the manager shows it. Its animation has no items
// yet, so it shows and hides in a frame.
template <class T>
T& AddWindow(engine::Device& device, const char* name, engine::GameObject& manager) {
    engine::GameObject& object = FullScreen(device, name, &manager).GetGameObject();
    object.AddComponent<Animatable>();
    object.SetActive(false);
    return object.AddComponent<T>();
}

}  // namespace

void BuildMenu(engine::Device& device) {
    engine::GameObject& canvas = FullScreen(device, "Canvas", nullptr).GetGameObject();
    engine::GameObject& managerObject = FullScreen(device, "UiManager", &canvas).GetGameObject();
    auto& uiManager = managerObject.AddComponent<UiManager>();

    // Later windows lie over earlier ones: the loading popup goes last.
    BuildMenuWindows(device, managerObject);
    AddWindow<LoadingWindow>(device, "LoadingWindow", managerObject);
    AddWindow<LoadingPopup>(device, "LoadingPopup", managerObject);

    // The shared back button, in the top left corner; windows say whether it shows.
    engine::RectTransform& back = engine::RectTransform::Create(device, "BackButton", &canvas);
    back.SetAnchors({0, 1}, {0, 1});
    back.SetPivot({0, 1});
    back.SetSizeDelta({120, 120});
    back.GetGameObject().AddComponent<engine::ui::Image>();
    back.GetGameObject().AddComponent<engine::ui::Button>();
    back.GetGameObject().SetActive(false);
    uiManager._backButton = &back.GetGameObject();

    engine::GameObject* sceneManager = device.CreateObject("MenuSceneManager");
    sceneManager->AddComponent<MenuSceneManager>()._uiManager = &uiManager;
}

}  // namespace scenes
