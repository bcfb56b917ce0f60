/*
 * Hides the old content, then tweens the parent panel to the size of the new content, which is
 * activated only on completion.
 */
#include "client/ui/framework/PanelChanger.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"

void PanelChanger::OnClickButton() {
    if (engine::RectTransform* old = ToDisable.Get()) old->GetGameObject().SetActive(false);
    engine::RectTransform* next = ToEnable.Get();
    if (!next) return;
    // The callback runs later, so it holds a reference that can turn out empty instead of a bare
    // pointer.
    engine::Ref<engine::RectTransform> shown(next);
    engine::ui::TweenSize(ParentPanel.Get(), next->Size(), Duration)
        .SetEase(engine::tween::Ease::InOutCubic)
        .OnComplete([shown] {
            if (engine::RectTransform* rect = shown.Get()) rect->GetGameObject().SetActive(true);
        });
}
