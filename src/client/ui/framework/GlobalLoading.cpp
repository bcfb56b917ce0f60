/*
 * Remembers one overlay object per device in a device-local slot, which Awake fills and the static
 * functions read. Show and Hide therefore need no reference to the overlay.
 */
#include "client/ui/framework/GlobalLoading.h"

#include "engine/Device.h"
#include "engine/DeviceLocal.h"

namespace {
struct OverlaySlot {
    engine::Ref<engine::GameObject> object;
};

void SetShown(bool shown) {
    // Without a slot, or once the slot's object is gone, the request does nothing and is not
    // remembered for a later overlay.
    if (OverlaySlot* slot = engine::DeviceLocal<OverlaySlot>::Find()) {
        if (engine::GameObject* overlay = slot->object.Get()) overlay->SetActive(shown);
    }
}
}  // namespace

engine::Ref<engine::GameObject> GlobalLoading::myObject() {
    OverlaySlot* slot = engine::DeviceLocal<OverlaySlot>::Find();
    return slot ? slot->object : engine::Ref<engine::GameObject>();
}

void GlobalLoading::Show() { SetShown(true); }

void GlobalLoading::Hide() { SetShown(false); }

void GlobalLoading::Awake() {
    engine::DeviceLocal<OverlaySlot>::Get(GetDevice()).object = &GetGameObject();
    // Only roots can be kept: the overlay goes with the root it was built under.
    GetGameObject().Root()->DontDestroyOnLoad();
    GetGameObject().SetActive(false);
}
